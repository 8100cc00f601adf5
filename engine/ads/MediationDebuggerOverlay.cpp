// MediationDebuggerOverlay: filling the lines, opening and closing.
#include "engine/ads/MediationDebuggerOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// Show fills the bound labels by index, blanks those without a line, and then activates the
// object. Closing merely deactivates it, so the bindings remain for the next Show.
void MediationDebuggerOverlay::BindCloseButton(Button& button) {
    button.OnClick.Subscribe([this] { Object().SetActive(false); });
}

void MediationDebuggerOverlay::Show(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->SetText(i < lines.size() ? lines[i] : std::string());
    }
    Object().SetActive(true);
}

}  // namespace engine
