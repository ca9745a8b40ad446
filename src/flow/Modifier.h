#pragma once

class GameState;

// Rules of one run: the run state calls the hooks when the run starts (again after a second chance),
// at the end of every tick and when the run is over. The base changes nothing and lets the run end
// as usual.
class Modifier {
public:
    virtual ~Modifier() = default;

    virtual void OnRunStart(GameState& state);
    virtual void OnRunTick(GameState& state);
    // True lets the run state end the run itself (second chance or game over); false means the
    // modifier has taken the end over.
    virtual bool OnRunEnd(GameState& state);
};
