/*
 * Checks the render module's handling of SDL events, full screen and window shape.
 * RenderModuleTest runs headless on the shared fixture, whereas WindowTest opens a window with
 * options chosen by each test. Events reach the module in two ways: pushed onto SDL's queue, where
 * the next Step() collects them, or handed straight to HandleEvent, which takes effect at once.
 * The full-screen choice is kept in Preferences, so it carries over from one window to the next
 * unless cleared.
 */
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Screen.h"

namespace rotavo::test {
namespace {

using namespace platform;

class PauseListener : public Component {
public:
    // Keeps the calls in order, so a repeated or missing notification shows up in the comparison.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

SDL_Event WindowEvent(Uint8 what) {
    // Zeroed first, so the fields not set here have known values.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

class RenderModuleTest : public RenderFixture {};

TEST_F(RenderModuleTest, HeadlessDrawsA720pPictureWithTheAcceleratedRenderer) {
    EXPECT_EQ(module->RendererName(), "opengl");
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
}

TEST_F(RenderModuleTest, ClosingTheWindowQuitsAndFocusPausesTheApplication) {
    auto& listener = GameObject::Create("Listener").AddComponent<PauseListener>();
    Step();  // started: it hears pauses from now on
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Goes through the queue to show that a step polls SDL; the focus gained below skips the queue
    // and needs no step.
    SDL_PushEvent(&lost);
    Step();
    EXPECT_TRUE(engine.ApplicationPaused());
    module->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(engine.ApplicationPaused());
    EXPECT_EQ(listener.pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Step();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(RenderModuleTest, ListenersHearEveryEventUntilRemoved) {
    std::vector<Uint32> heard;
    int id = module->AddEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });
    module->HandleEvent(KeyDown(SDLK_a));
    module->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The key pressed after this must leave no entry, so two events are expected out of three.
    module->RemoveEventListener(id);
    module->HandleEvent(KeyDown(SDLK_b));
    EXPECT_EQ(heard, (std::vector<Uint32>{SDL_KEYDOWN, SDL_WINDOWEVENT}));
}

TEST_F(RenderModuleTest, HeadlessIgnoresTheFullScreenKeys) {
    module->HandleEvent(KeyDown(SDLK_F11));
    EXPECT_FALSE(module->IsFullscreen());
    // The key must not be written either, or a headless run would change how the next real window
    // opens.
    EXPECT_FALSE(Preferences::HasKey(RenderModule::FULLSCREEN_KEY));
}

// A real window (on the offscreen driver nothing is shown).
class WindowTest : public EngineTest {
protected:
    // Cleared before and after each test: a saved full-screen choice would otherwise decide how a
    // later window opens.
    WindowTest() { Preferences::DeleteAll(); }
    ~WindowTest() override { Preferences::DeleteAll(); }

    // An empty fullscreen leaves the decision to the saved preference, and to a plain window if
    // there is none. The engine owns the module, so the returned reference is good for as long as
    // the engine keeps it.
    RenderModule& Open(std::optional<bool> fullscreen, int width = 1280, int height = 720) {
        RenderOptions options;
        options.fullscreen = fullscreen;
        options.width = width;
        options.height = height;
        options.vsync = false;
        engine.AddModule(std::make_unique<RenderModule>(options));
        return *engine.GetModule<RenderModule>();
    }
};

TEST_F(WindowTest, F11AndAltEnterSwitchFullScreenAndTheChoiceIsRemembered) {
    RenderModule& window = Open(std::nullopt);
    EXPECT_FALSE(window.IsFullscreen());
    window.HandleEvent(KeyDown(SDLK_F11));
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(Preferences::GetInt(RenderModule::FULLSCREEN_KEY), 1);
    window.HandleEvent(KeyDown(SDLK_RETURN));  // Enter alone does nothing
    EXPECT_TRUE(window.IsFullscreen());
    window.HandleEvent(KeyDown(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(Preferences::GetInt(RenderModule::FULLSCREEN_KEY), 0);
}

TEST_F(WindowTest, TheSavedChoiceOpensTheWindowUnlessTheProgramChooses) {
    Preferences::SetInt(RenderModule::FULLSCREEN_KEY, 1);
    EXPECT_TRUE(Open(std::nullopt).IsFullscreen());
}

TEST_F(WindowTest, TheProgramsChoiceWins) {
    Preferences::SetInt(RenderModule::FULLSCREEN_KEY, 1);
    EXPECT_FALSE(Open(false).IsFullscreen());
}

TEST_F(WindowTest, OtherShapesOfWindowGetBlackBars) {
    RenderModule& window = Open(false, 1000, 1000);
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.AddComponent<Camera>().backgroundColor = {0.f, 0.f, 1.f, 1.f};
    Step();
    EXPECT_EQ(Screen::Width(), 1000);
    // 1000 * 9 / 16 = 562.5, rounded to 563. The remaining 437 rows are split into bars, with the
    // picture starting at row 218.
    EXPECT_EQ(Screen::Height(), 563);
    EXPECT_EQ(Screen::FromWindow({0.f, 218.f}), Vector2(0.f, 563.f));

    // The camera's clear fills the picture only; the offscreen driver keeps the presented
    // window's pixels, so the bars can be read back.
    SDL_Renderer* renderer = RenderDevice::Current()->Renderer();
    // A null viewport means the whole window; the bars lie outside the picture's own viewport and
    // could not be read through it.
    SDL_RenderSetViewport(renderer, nullptr);
    auto windowPixel = [&](int x, int y) {
        Uint32 pixel = 0;
        SDL_Rect one{x, y, 1, 1};
        // The last argument is the length of a row in bytes: one pixel of four bytes.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        // Drops the alpha byte, so the comparisons see red, green and blue alone.
        return pixel & 0xffffffu;
    };
    // Row 100 is above the picture's first row, 218, and row 900 is below its end at 218 + 563 =
    // 781.
    EXPECT_EQ(windowPixel(500, 100), 0x000000u);
    EXPECT_EQ(windowPixel(500, 900), 0x000000u);
    EXPECT_EQ(windowPixel(500, 500), 0x0000ffu);
    std::optional<Image> picture = window.CaptureFrame(3);
    ASSERT_TRUE(picture);
    // The captured picture leaves the bars out, so its opposite corners must already be the
    // camera's blue.
    EXPECT_EQ(picture->Width(), 1000);
    EXPECT_EQ(picture->Height(), 563);
    EXPECT_TRUE(Near(picture->PixelAt(0, 0), {0.f, 0.f, 1.f, 1.f}));
    EXPECT_TRUE(Near(picture->PixelAt(999, 562), {0.f, 0.f, 1.f, 1.f}));
}

}  // namespace
}  // namespace rotavo::test
