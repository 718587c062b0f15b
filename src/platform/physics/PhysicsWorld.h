#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"

class b2World;
class b2Body;

namespace platform {

struct PhysicsDef {
    double unitsPerMetre = 30;            // content units in one metre
    double gravityX = 0, gravityY = 9.8;  // metres per second squared, y down
    int velocityIterations = 8, positionIterations = 3;
};

enum class BodyType { Static, Dynamic, Kinematic };

enum class ShapeKind {
    Bounds,   // the object's own rectangle around its anchor
    Box,      // width by height, centred on the anchor
    Circle,   // radius around the anchor
    Polygon,  // convex, 3 to 8 points in content units around the anchor
};

// Densities in kilograms per square metre; bounce is the restitution.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    ShapeKind shape = ShapeKind::Bounds;
    double width = 0, height = 0;  // Box
    double radius = 0;             // Circle
    std::vector<Point> points;     // Polygon
    double density = 1, friction = 0.3, bounce = 0;
    bool isSensor = false;
    bool isFixedRotation = false;
    bool isBullet = false;
    // Two bodies touch only when each one's category is in the other's mask;
    // by default everything touches everything.
    std::uint16_t category = 0x0001;
    std::uint16_t collidesWith = 0xFFFF;
};

// "collision": told to each object of a contact that has just begun, after the
// physics step that found it. `other` is the partner.
struct CollisionEvent : Event {
    CollisionEvent() : Event("collision") {}
    std::shared_ptr<DisplayObject> target;
    std::shared_ptr<DisplayObject> other;
};

class PhysicsWorld;

// Where a body is and how it moves, in Box2D's own floats (metres, radians), for
// a check of the whole state: a replay compares these tick by tick.
struct BodyState {
    float x = 0, y = 0, angle = 0;
    float vx = 0, vy = 0, spin = 0;
    bool awake = false, sensor = false;
};

// A body as seen from the game: every call looks the body up again, so a
// reference kept after the body has gone does nothing.
class BodyRef {
public:
    BodyRef() = default;
    explicit operator bool() const;

    // Velocities in content units per second.
    void setLinearVelocity(double vx, double vy) const;
    Point getLinearVelocity() const;
    // Impulse in kilogram metres per second at a point in content coordinates
    // (the body's centre when none is given).
    void applyLinearImpulse(double ix, double iy, std::optional<Point> at = std::nullopt) const;
    double mass() const;  // kilograms
    void setSensor(bool sensor) const;

private:
    friend class PhysicsWorld;
    BodyRef(PhysicsWorld* world, std::uint64_t id) : world_(world), id_(id) {}
    b2Body* body() const;  // null once the body has gone
    double unitsPerMetre() const;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

// A Box2D world whose bodies belong to display objects. A dynamic body drives
// its object's x, y and rotation; setting an object's x or y moves its body at
// the next step. One step of 1/30 s per tick, then the contacts that began are
// told to both objects, in the order the world found them. Removing bodies or
// objects in those handlers is safe. A body whose object was removed from its
// parent or let go goes with it at the next step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Makes a fresh world if there is none, and lets it run. Without a def the
    // world keeps the settings it has (defaults, or what setGravity said).
    void start();
    void start(const PhysicsDef& def);
    void pause() { running_ = false; }
    bool isStarted() const { return world_ != nullptr; }
    bool isRunning() const { return world_ && running_; }
    // Throws the world away with every body.
    void stop();
    void setGravity(double gx, double gy);

    // Nothing (and a log line) when the world is not started, the object has a
    // body already, or the shape cannot be built.
    BodyRef addBody(const DisplayObjectPtr& object, const BodyDef& def);
    bool removeBody(const DisplayObject& object);
    BodyRef bodyOf(const DisplayObject& object);
    std::size_t bodyCount() const { return bodies_.size(); }
    // Every body, oldest first.
    void forEachBody(const std::function<void(const BodyState&)>& visit) const;

    // Called by the runtime once per tick.
    void step();

private:
    friend class BodyRef;
    struct Record {
        std::weak_ptr<DisplayObject> object;
        // The same object, for the walks of every step: used only while `object`
        // has not expired (nothing they do can free it).
        DisplayObject* key;
        b2Body* body;
        double lastX, lastY, lastRotation;  // the object's values the body was last placed at
        float bodyX, bodyY, bodyAngle;      // where the body then was, in Box2D's floats
    };
    class ContactRecorder;

    Record* find(std::uint64_t id);
    // The body of a live object; an entry left by a freed object at the same
    // address is dropped on the way.
    std::uint64_t idOf(const DisplayObject& object);
    void destroy(std::map<std::uint64_t, Record>::iterator it);
    void syncObjectsToBodies();
    void syncBodiesToObjects();
    void dispatchContacts();

    Log& log_;
    PhysicsDef def_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;
    bool running_ = false;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Record> bodies_;  // creation order
    // Lookup only, never iterated: pointer order must not shape play.
    std::unordered_map<const DisplayObject*, std::uint64_t> byObject_;
};

}  // namespace platform
