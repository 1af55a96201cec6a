/*
 * Ties the names used in content to the UI component classes and registers the check for operation
 * names.
 */
#include "platform/ui/UiComponents.h"

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/PageSwitcher.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rotavo::platform {

void RegisterUiComponents() {
    // The string is the name content refers to, independent of the C++ class name: renaming a
    // class leaves content valid, while changing a string breaks content that uses it.
    ComponentRegistry::Register<ui::Canvas>("Canvas");
    ComponentRegistry::Register<ui::RectTransform>("RectTransform");
    ComponentRegistry::Register<ui::Text>("Text");
    ComponentRegistry::Register<ui::Image>("Image");
    ComponentRegistry::Register<ui::RawImage>("RawImage");
    ComponentRegistry::Register<ui::Button>("Button");
    ComponentRegistry::Register<ui::Toggle>("Toggle");
    ComponentRegistry::Register<ui::EventSystem>("EventSystem");
    ComponentRegistry::Register<ui::PageSwitcher>("PageSwitcher");
    // The check is passed as a function, not called here.
    Assets::RegisterKind("operation", ui::OperationBinding::IsKnownOperation);
}

}  // namespace rotavo::platform
