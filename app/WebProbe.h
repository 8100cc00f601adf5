// WebProbe: what a browser test reads of the running game, as one JSON text: game time, the
// stored level and coins, the analytics events waiting to be sent, and every train on a start
// trail with the page point (CSS pixels of the canvas) where it is drawn, so a test touches the
// screen where a player would.
#pragma once

#include <string>

namespace app {

class Application;

class WebProbe {
public:
    static std::string Read(Application& application);
};

}  // namespace app
