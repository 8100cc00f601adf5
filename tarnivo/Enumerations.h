// Enumerations: the small choices of players and steps, numbered as authored data stores them.
#pragma once

namespace tarnivo {

// How a step is placed in its player's sequence.
enum class SequenceType {
    Append = 0,  // after everything placed before it
    Join = 1,    // together with the item placed just before it
};

enum class PlayType { Forward = 0, Backward = 1 };

// When a player starts by itself.
enum class AutoplayType {
    OnCreate = 0,  // when its object is created
    OnEnable = 1,  // each time its object becomes active; cleared and reset on deactivation
    Nothing = 2,
};

// When a flag step switches its value.
enum class Direction {
    Start = 0,  // as the step begins
    End = 1,    // as the step ends
};

// Which position or rotation of a transform a step moves.
enum class Space { World = 0, Self = 1 };

}  // namespace tarnivo
