// The root of every world object: characters, projectiles and items.
#pragma once

// Mono ("thing"): any object living on the map.
// Positions are world pixels (x to the right, y downwards); every object keeps
// the position it had at the start of the frame's movement in prevX, prevY.
class Mono {
public:
    virtual ~Mono() = default;
    virtual void Draw() {}
    // Everything deleting the object does besides freeing it: it leaves its
    // list and slots, and its kind's own leaving actions run. RemoveFromWorld
    // calls it; destructors run their part of it too, so running it again
    // changes nothing.
    virtual void LeaveWorld() {}

    double x = 0, y = 0;
    double prevX = 0, prevY = 0;
    int radius = 0;   // collision radius, px
    int alpha = -1;   // draw opacity 0-255, -1 = opaque
    bool removed = false;  // out of the world, waiting for the sweep to free it

protected:
    Mono() = default;
    Mono(double startX, double startY) : x(startX), y(startY), prevX(startX), prevY(startY) {}
    Mono(const Mono&) = delete;
    Mono& operator=(const Mono&) = delete;
};
