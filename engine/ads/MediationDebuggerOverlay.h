// MediationDebuggerOverlay: the local mediation's debugger for testers: one line each for what
// the provider runs with (its name, whether it started, its settings) and the state of each ad
// unit it has been asked for, over the game until its close button is pressed. It reads nothing
// itself; the mediation hands it the lines each time it shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneBehaviour.h"

namespace engine {

class Button;
class TextLabel;

class MediationDebuggerOverlay final : public SceneBehaviour {
public:
    // Bound once, when the template is built; lines beyond the labels are not shown.
    void SetLines(std::vector<TextLabel*> labels) { labels_ = std::move(labels); }
    void BindCloseButton(Button& button);

    // Activates the overlay with the lines, one a label, the labels left over emptied.
    void Show(const std::vector<std::string>& lines);

private:
    std::vector<TextLabel*> labels_;
};

}  // namespace engine
