/*
 * Fills the component registry with the front end's widgets, from bound texts and platform
 * switches to the main menu and the hangar dialogs. A single function makes one Register call per
 * kind, tying a C++ class to the name content uses for it. It has to run before content that names
 * these kinds is loaded. A new widget needs both its include and its call here.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/ButtonClick.h"
#include "frontend/DebugButtons.h"
#include "frontend/DisableByDateRange.h"
#include "frontend/DisableByPlatform.h"
#include "frontend/DisableByProperty.h"
#include "frontend/EnableByPlatform.h"
#include "frontend/FillByProperty.h"
#include "frontend/Hints.h"
#include "frontend/NavigationDisablerByPlatform.h"
#include "frontend/RankDebugText.h"
#include "frontend/RankProgress.h"
#include "frontend/RankText.h"
#include "frontend/SpeechBubble.h"
#include "frontend/Talker.h"
#include "frontend/TextBinder.h"
#include "frontend/TweenUpAndDown.h"
#include "frontend/UIPositionTween.h"
#include "frontend/UIScaleTween.h"
#include "frontend/UIScaler.h"
#include "frontend/VersionReplacer.h"
#include "frontend/hangar/ArmorStatsBar.h"
#include "frontend/hangar/CoinDoubler.h"
#include "frontend/hangar/CoinDoublerActivator.h"
#include "frontend/hangar/CoinDoublerDialog.h"
#include "frontend/hangar/CoinDoublerDialogButton.h"
#include "frontend/hangar/CoinsWithAddButton.h"
#include "frontend/hangar/EngineStatsBar.h"
#include "frontend/hangar/LevelUnlockDiscountOfferDialog.h"
#include "frontend/hangar/MassStatsBar.h"
#include "frontend/hangar/OfferCoinsDialog.h"
#include "frontend/hangar/PurchaseButton.h"
#include "frontend/hangar/RequiredRank.h"
#include "frontend/hangar/SelectLevelDialog.h"
#include "frontend/hangar/SelectRotavo.h"
#include "frontend/hangar/UiBar.h"
#include "frontend/mainmenu/AchievementList.h"
#include "frontend/mainmenu/ConfigureMenu.h"
#include "frontend/mainmenu/CreditsMenu.h"
#include "frontend/mainmenu/FeedbackButton.h"
#include "frontend/mainmenu/GDPRDialog.h"
#include "frontend/mainmenu/GameServicesView.h"
#include "frontend/mainmenu/HideWithoutAddress.h"
#include "frontend/mainmenu/LeaderboardContent.h"
#include "frontend/mainmenu/LoadingScreen.h"
#include "frontend/mainmenu/MainMenu.h"
#include "frontend/mainmenu/ModalDialog.h"
#include "frontend/mainmenu/NavigationFocus.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

// Each string equals its class name, yet the two are independent: the template argument picks the
// type at compile time, the string is a run-time key. A class can be renamed without touching
// content as long as its string stays, while a mistyped string still compiles.
void RegisterFrontendComponents() {
    platform::ComponentRegistry::Register<TextBinder>("TextBinder");
    // This kind and FillByProperty derive from PropertySolver, which is not in the list itself:
    // its own Refresh is empty, so on an object it would show nothing.
    platform::ComponentRegistry::Register<DisableByProperty>("DisableByProperty");
    platform::ComponentRegistry::Register<FillByProperty>("FillByProperty");
    // InSeason searches an object and its children for instances of this class, so an object whose
    // content names none never counts as in season.
    platform::ComponentRegistry::Register<DisableByDateRange>("DisableByDateRange");
    platform::ComponentRegistry::Register<RankText>("RankText");
    platform::ComponentRegistry::Register<RankProgress>("RankProgress");
    // Reads GlobalPlayerState directly, so unlike the bound widgets it needs no property path in
    // content.
    platform::ComponentRegistry::Register<RankDebugText>("RankDebugText");
    platform::ComponentRegistry::Register<Talker>("Talker");
    platform::ComponentRegistry::Register<SpeechBubble>("SpeechBubble");
    // Chooses its key itself on start, so content only has to place it on an object with a text.
    platform::ComponentRegistry::Register<Hints>("Hints");
    platform::ComponentRegistry::Register<VersionReplacer>("VersionReplacer");
    platform::ComponentRegistry::Register<ButtonClick>("ButtonClick");
    // EntryTween is not registered: it only holds settings and a helper for configuring a tween,
    // and starts no motion of its own.
    platform::ComponentRegistry::Register<UIPositionTween>("UIPositionTween");
    platform::ComponentRegistry::Register<UIScaleTween>("UIScaleTween");
    platform::ComponentRegistry::Register<TweenUpAndDown>("TweenUpAndDown");
    platform::ComponentRegistry::Register<UIScaler>("UIScaler");
    // Given the same list, this switch and the next make opposite choices: on a listed platform
    // this one hides its object and EnableByPlatform keeps it.
    platform::ComponentRegistry::Register<DisableByPlatform>("DisableByPlatform");
    platform::ComponentRegistry::Register<EnableByPlatform>("EnableByPlatform");
    // Changes only the tint of the buttons linked to it and leaves its own object active, unlike
    // the two switches above.
    platform::ComponentRegistry::Register<NavigationDisablerByPlatform>(
        "NavigationDisablerByPlatform");
    // Registered without a build check because the component makes that check in Awake, so content
    // naming it need not differ between builds.
    platform::ComponentRegistry::Register<DebugButtons>("DebugButtons");
    platform::ComponentRegistry::Register<MainMenu>("MainMenu");
    platform::ComponentRegistry::Register<GDPRDialog>("GDPRDialog");
    platform::ComponentRegistry::Register<ConfigureMenu>("ConfigureMenu");
    platform::ComponentRegistry::Register<CreditsMenu>("CreditsMenu");
    platform::ComponentRegistry::Register<FeedbackButton>("FeedbackButton");
    platform::ComponentRegistry::Register<HideWithoutAddress>("HideWithoutAddress");
    platform::ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
    platform::ComponentRegistry::Register<GameServicesView>("GameServicesView");
    platform::ComponentRegistry::Register<AchievementList>("AchievementList");
    platform::ComponentRegistry::Register<LeaderboardContent>("LeaderboardContent");
    platform::ComponentRegistry::Register<ModalDialog>("ModalDialog");
    platform::ComponentRegistry::Register<NavigationFocus>("NavigationFocus");
    // DebugButtons finds this screen by its class, not by this string, to tell it that the
    // progress was wiped.
    platform::ComponentRegistry::Register<SelectRotavo>("SelectRotavo");
    platform::ComponentRegistry::Register<EngineStatsBar>("EngineStatsBar");
    platform::ComponentRegistry::Register<ArmorStatsBar>("ArmorStatsBar");
    platform::ComponentRegistry::Register<MassStatsBar>("MassStatsBar");
    platform::ComponentRegistry::Register<RequiredRank>("RequiredRank");
    platform::ComponentRegistry::Register<UiBar>("UiBar");
    platform::ComponentRegistry::Register<PurchaseButton>("PurchaseButton");
    platform::ComponentRegistry::Register<SelectLevelDialog>("SelectLevelDialog");
    platform::ComponentRegistry::Register<LevelUnlockDiscountOfferDialog>(
        "LevelUnlockDiscountOfferDialog");
    platform::ComponentRegistry::Register<OfferCoinsDialog>("OfferCoinsDialog");
    platform::ComponentRegistry::Register<CoinDoubler>("CoinDoubler");
    platform::ComponentRegistry::Register<CoinDoublerDialog>("CoinDoublerDialog");
    platform::ComponentRegistry::Register<CoinDoublerDialogButton>("CoinDoublerDialogButton");
    platform::ComponentRegistry::Register<CoinDoublerActivator>("CoinDoublerActivator");
    platform::ComponentRegistry::Register<CoinsWithAddButton>("CoinsWithAddButton");
}

}  // namespace rotavo
