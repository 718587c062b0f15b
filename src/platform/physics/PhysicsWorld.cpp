/*
 * Ties display objects to Box2D bodies, converting between the objects' units and degrees and
 * Box2D's metres and radians. Each body has a numeric id, which BodyRef handles, contact records
 * and both maps use to reach it. A step first copies moves made on objects into bodies, then runs
 * Box2D, copies the results back and finally reports contacts. Each record remembers the last
 * values seen on both sides, which is how the two copies tell a new move from an old one. start()
 * must come before addBody().
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

// Box2D reports contacts in the middle of its step, when the world is locked;
// they are kept here and told to the objects once the step is over.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    // Stores the ids that addBody() put in the user data, not pointers, so a body destroyed before
    // the contacts are told is simply not found.
    void BeginContact(b2Contact* contact) override {
        begun.emplace_back(contact->GetFixtureA()->GetBody()->GetUserData().pointer,
                           contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> begun;
};

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// A value outside the enumerators becomes a static body.
b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
    }
    return b2_staticBody;
}

// Box2D aborts on shapes without a surface; anything smaller than this (in
// square metres, about 0.1 square units) is refused before it gets there.
constexpr double kMinimumArea = 1e-4;

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, zero on a
// straight line. For (0,0), (1,0), (0,1) it is 1.
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The convex hull of the points once those closer than Box2D's welding distance
// are merged, counter-clockwise; empty when it has no surface.
std::vector<b2Vec2> hullOf(std::vector<b2Vec2> points) {
    std::vector<b2Vec2> distinct;
    for (const b2Vec2& p : points) {
        // Each point is compared with those already kept, so the first of a close group stays.
        const bool near = std::any_of(distinct.begin(), distinct.end(), [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop;
        });
        if (!near) distinct.push_back(p);
    }
    if (distinct.size() < 3) return {};
    // The chain below relies on this order, by x and then by y.
    std::sort(distinct.begin(), distinct.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Andrew's monotone chain.
    std::vector<b2Vec2> hull(2 * distinct.size());
    std::size_t k = 0;
    // Lower edge, left to right. A point that does not make a left turn is dropped, which also
    // removes points lying along an edge.
    for (const b2Vec2& p : distinct) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Upper edge, right to left. The decrement in the condition makes the first index used size -
    // 2, as the rightmost point is already in; `lower` stops this pass from removing any of the
    // lower edge.
    for (std::size_t i = distinct.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], distinct[i]) <= 0) --k;
        hull[k++] = distinct[i];
    }
    // The upper pass ends on the starting point again, so the last entry is dropped: a square
    // gives k = 5 and keeps 4 corners.
    hull.resize(k - 1);
    double area = 0;
    // Adds up a fan of triangles from the first corner; a unit square gives 0.5 + 0.5 = 1.
    for (std::size_t i = 1; i + 1 < hull.size(); ++i)
        area += cross(hull[0], hull[i], hull[i + 1]) / 2;
    if (hull.size() < 3 || area < kMinimumArea) return {};
    return hull;
}

}  // namespace

// Looks the id up on every call, so a handle whose body was removed, or whose world was stopped,
// yields null and its setters do nothing.
b2Body* BodyRef::body() const {
    auto* r = world_ ? world_->find(id_) : nullptr;
    return r ? r->body : nullptr;
}

// Reads world_ without a check; the methods below call it only once body() has returned a body.
double BodyRef::unitsPerMetre() const {
    return world_->def_.unitsPerMetre;
}

BodyRef::operator bool() const {
    return body() != nullptr;
}

void BodyRef::setLinearVelocity(double vx, double vy) const {
    if (b2Body* b = body()) {
        const double upm = unitsPerMetre();
        // At 30 units per metre, a speed of 60 units per second becomes 2 metres per second.
        b->SetLinearVelocity(b2Vec2(static_cast<float>(vx / upm), static_cast<float>(vy / upm)));
    }
}

Point BodyRef::getLinearVelocity() const {
    b2Body* b = body();
    if (!b) return {};
    const b2Vec2 v = b->GetLinearVelocity();
    return {v.x * unitsPerMetre(), v.y * unitsPerMetre()};
}

void BodyRef::applyLinearImpulse(double ix, double iy, std::optional<Point> at) const {
    b2Body* b = body();
    if (!b) return;
    const double upm = unitsPerMetre();
    // Only the point is converted from units; the impulse is passed on unscaled. Without a point
    // it acts at the centre of mass and so adds no spin.
    const b2Vec2 point =
        at ? b2Vec2(static_cast<float>(at->x / upm), static_cast<float>(at->y / upm))
           : b->GetWorldCenter();
    b->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), point, true);
}

double BodyRef::mass() const {
    b2Body* b = body();
    return b ? b->GetMass() : 0;
}

void BodyRef::setSensor(bool sensor) const {
    if (b2Body* b = body()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
    }
}

PhysicsWorld::PhysicsWorld(Log& log) : log_(log), recorder_(std::make_unique<ContactRecorder>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Destroys the world while the recorder it points to still exists, whatever the order of the
    // members.
    stop();
}

void PhysicsWorld::start(const PhysicsDef& def) {
    // The settings are ignored while a world exists; stop() has to come first for new ones to
    // count.
    if (!world_) def_ = def;
    start();
}

void PhysicsWorld::start() {
    // With a world already there, only running_ is set and the bodies stay as they are. After
    // stop(), def_ is still kept, so a plain start() reuses the last settings, including gravity
    // from setGravity().
    if (!world_) {
        const PhysicsDef& def = def_;
        world_ = std::make_unique<b2World>(
            b2Vec2(static_cast<float>(def.gravityX), static_cast<float>(def.gravityY)));
        world_->SetContactListener(recorder_.get());
        // Sleeping bodies stop reporting contacts with sensors they are moved into.
        world_->SetAllowSleeping(false);
    }
    running_ = true;
}

// May be called from a collision handler: dispatchContacts() walks its own list and then finds no
// record for the remaining ids.
void PhysicsWorld::stop() {
    bodies_.clear();
    byObject_.clear();
    recorder_->begun.clear();
    world_.reset();
    running_ = false;
}

void PhysicsWorld::setGravity(double gx, double gy) {
    // Kept even without a world, so that a later start() without settings picks it up.
    def_.gravityX = gx;
    def_.gravityY = gy;
    if (world_) world_->SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

BodyRef PhysicsWorld::addBody(const DisplayObjectPtr& object, const BodyDef& def) {
    if (!world_) {
        log_.write("physics: addBody before the world was started");
        return {};
    }
    if (!object || idOf(*object) != 0) {
        log_.write("physics: addBody on an object that is missing or has a body already");
        return {};
    }
    const double upm = def_.unitsPerMetre;
    const auto m = [upm](double units) { return static_cast<float>(units / upm); };

    // Both shapes live outside the switch because the fixture definition points to one of them
    // until CreateFixture() makes its own copy.
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* shape = &polygon;
    switch (def.shape) {
        case ShapeKind::Bounds: {
            const Bounds b = object->localBounds();
            // At 30 units per metre, a 3 by 3 object covers 9 / 900 = 0.01 square metres and
            // passes.
            if (b.width() * b.height() / (upm * upm) < kMinimumArea) {
                log_.write("physics: addBody on an object of no size");
                return {};
            }
            // The body's origin is the object's x and y, not the middle of its bounds, so the box
            // is shifted: bounds from 0 to 40 put its centre at 20.
            polygon.SetAsBox(m(b.width() / 2), m(b.height() / 2),
                             b2Vec2(m((b.xMin + b.xMax) / 2), m((b.yMin + b.yMax) / 2)), 0);
            break;
        }
        case ShapeKind::Box:
            if (def.width * def.height / (upm * upm) < kMinimumArea) {
                log_.write("physics: a box body needs a width and a height");
                return {};
            }
            polygon.SetAsBox(m(def.width / 2), m(def.height / 2));
            break;
        case ShapeKind::Circle:
            // Leaves out pi, so the smallest radius accepted is 0.01 metres.
            if (def.radius * def.radius / (upm * upm) < kMinimumArea) {
                log_.write("physics: a circle body needs a radius");
                return {};
            }
            circle.m_radius = m(def.radius);
            shape = &circle;
            break;
        case ShapeKind::Polygon: {
            std::vector<b2Vec2> vertices;
            for (const Point& p : def.points) vertices.emplace_back(m(p.x), m(p.y));
            const std::vector<b2Vec2> hull = hullOf(vertices);
            // The limit applies to the points given, not to the hull, so too many points are
            // refused even if their hull is a plain square.
            if (def.points.size() > b2_maxPolygonVertices || hull.empty()) {
                log_.print("physics: a polygon body needs 3 to {} points around a surface",
                           b2_maxPolygonVertices);
                return {};
            }
            if (hull.size() != vertices.size()) {
                log_.write("physics: a polygon that is not convex takes its convex hull");
            }
            polygon.Set(hull.data(), static_cast<int32>(hull.size()));
            break;
        }
    }

    // Every refusal returns before this, so a failed call uses up no id and leaves no body behind.
    // An id of 0 is what idOf() returns for no body.
    const std::uint64_t id = nextId_++;
    b2BodyDef bodyDef;
    bodyDef.type = toBox2d(def.type);
    bodyDef.position.Set(m(object->x), m(object->y));
    bodyDef.angle = static_cast<float>(object->rotation / kDegreesPerRadian);
    bodyDef.fixedRotation = def.isFixedRotation;
    bodyDef.bullet = def.isBullet;
    bodyDef.userData.pointer = id;
    b2Body* body = world_->CreateBody(&bodyDef);

    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = static_cast<float>(def.density);
    fixture.friction = static_cast<float>(def.friction);
    fixture.restitution = static_cast<float>(def.bounce);
    fixture.isSensor = def.isSensor;
    fixture.filter.categoryBits = def.category;
    fixture.filter.maskBits = def.collidesWith;
    body->CreateFixture(&fixture);

    // Read back from the body because it holds floats, which can differ from the object's doubles.
    // With both sides recorded as they stand, neither sync takes the initial placement for a move.
    const b2Vec2 placed = body->GetPosition();
    bodies_.emplace(id, Record{object, object.get(), body, object->x, object->y, object->rotation,
                               placed.x, placed.y, body->GetAngle()});
    byObject_.emplace(object.get(), id);
    return BodyRef(this, id);
}

PhysicsWorld::Record* PhysicsWorld::find(std::uint64_t id) {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : &it->second;
}

// The record goes last because the body and the key are read from it. The iterator is no longer
// valid afterwards.
void PhysicsWorld::destroy(std::map<std::uint64_t, Record>::iterator it) {
    if (world_) world_->DestroyBody(it->second.body);
    byObject_.erase(it->second.key);
    bodies_.erase(it);
}

// Looks up by address, and a new object can be given the address of a dead one. An expired record
// is therefore destroyed here rather than taken for the new object's body.
std::uint64_t PhysicsWorld::idOf(const DisplayObject& object) {
    auto found = byObject_.find(&object);
    if (found == byObject_.end()) return 0;
    // Needs no check for end(), as the two maps gain and lose their entries together.
    auto record = bodies_.find(found->second);
    if (record->second.object.expired()) {
        destroy(record);
        return 0;
    }
    return found->second;
}

bool PhysicsWorld::removeBody(const DisplayObject& object) {
    const std::uint64_t id = idOf(object);
    if (id == 0) return false;
    destroy(bodies_.find(id));
    return true;
}

BodyRef PhysicsWorld::bodyOf(const DisplayObject& object) {
    const std::uint64_t id = idOf(object);
    return id == 0 ? BodyRef() : BodyRef(this, id);
}

void PhysicsWorld::syncObjectsToBodies() {
    const double upm = def_.unitsPerMetre;
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        // The expiry test comes first: `key` is a plain pointer and may be followed only while the
        // object lives.
        if (it->second.object.expired() || it->second.key->wasRemoved()) {
            // Moves on before the erase, which invalidates only the erased element's iterator.
            auto gone = it++;
            destroy(gone);
            continue;
        }
        Record& r = it->second;
        const DisplayObject* object = r.key;
        // Exact comparison works because the last values are plain copies; any difference means
        // the object was changed since.
        if (object->x != r.lastX || object->y != r.lastY || object->rotation != r.lastRotation) {
            // Places the body directly and leaves its velocity as it was.
            r.body->SetTransform(
                b2Vec2(static_cast<float>(object->x / upm), static_cast<float>(object->y / upm)),
                static_cast<float>(object->rotation / kDegreesPerRadian));
            r.lastX = object->x;
            r.lastY = object->y;
            r.lastRotation = object->rotation;
            // Without reading these back, syncBodiesToObjects() would take this placement for
            // motion and overwrite the object's exact values with rounded ones.
            r.bodyX = r.body->GetPosition().x;
            r.bodyY = r.body->GetPosition().y;
            r.bodyAngle = r.body->GetAngle();
        }
        ++it;
    }
}

void PhysicsWorld::syncBodiesToObjects() {
    const double upm = def_.unitsPerMetre;
    for (auto& [id, r] : bodies_) {
        // Static bodies are not moved by a step, and the expiry test guards the use of `key`
        // below.
        if (r.body->GetType() == b2_staticBody || r.object.expired()) continue;
        DisplayObject* object = r.key;
        const b2Vec2 p = r.body->GetPosition();
        const float angle = r.body->GetAngle();
        // A body that did not move leaves its object's exact values alone.
        if (p.x == r.bodyX && p.y == r.bodyY && angle == r.bodyAngle) continue;
        object->x = p.x * upm;
        object->y = p.y * upm;
        // With fixed rotation the object keeps its own angle.
        if (!r.body->IsFixedRotation()) object->rotation = angle * kDegreesPerRadian;
        // Records the values just written, or the next syncObjectsToBodies() would take them for a
        // move made by the game and set the body again.
        r.lastX = object->x;
        r.lastY = object->y;
        r.lastRotation = object->rotation;
        r.bodyX = p.x;
        r.bodyY = p.y;
        r.bodyAngle = angle;
    }
}

void PhysicsWorld::dispatchContacts() {
    // Moved to a local list so that a handler calling stop(), which clears the recorder, does not
    // disturb this loop.
    auto begun = std::move(recorder_->begun);
    recorder_->begun.clear();
    for (const auto& [idA, idB] : begun) {
        // A handler may have removed either body, or stopped the world.
        Record* a = find(idA);
        Record* b = find(idB);
        if (!a || !b) continue;
        // These references keep both objects alive until both have been told, even if a handler
        // drops its own.
        auto objA = a->object.lock();
        auto objB = b->object.lock();
        if (!objA || !objB) continue;
        CollisionEvent toA;
        toA.target = objA;
        toA.other = objB;
        objA->dispatchEvent(toA);
        // Looked up again, as the first handler may have erased the records that `a` and `b` point
        // to.
        if (!find(idA) || !find(idB)) continue;
        CollisionEvent toB;
        toB.target = objB;
        toB.other = objA;
        objB->dispatchEvent(toB);
    }
}

// Visits bodies in ascending id order, which is the order they were added, with values in metres
// and radians. The visitor must not add or remove bodies, since the map is being walked.
void PhysicsWorld::forEachBody(const std::function<void(const BodyState&)>& visit) const {
    for (const auto& [id, r] : bodies_) {
        const b2Body& b = *r.body;
        const b2Fixture* fixture = b.GetFixtureList();
        visit({.x = b.GetPosition().x,
               .y = b.GetPosition().y,
               .angle = b.GetAngle(),
               .vx = b.GetLinearVelocity().x,
               .vy = b.GetLinearVelocity().y,
               .spin = b.GetAngularVelocity(),
               .awake = b.IsAwake(),
               .sensor = fixture && fixture->IsSensor()});
    }
}

// Contacts come last so that handlers see the objects' new positions and may add or remove bodies,
// which Box2D does not allow in the middle of its step.
void PhysicsWorld::step() {
    if (!world_ || !running_) return;
    syncObjectsToBodies();
    // Each call advances exactly 1/30 second whatever time has really passed, so 30 calls make one
    // second of motion.
    world_->Step(1.0f / 30.0f, def_.velocityIterations, def_.positionIterations);
    syncBodiesToObjects();
    dispatchContacts();
}

}  // namespace platform


// Box2D reads the wall clock around every island it solves (every lone goblin is
// an island) only to fill in b2World::GetProfile, which nothing here reads. Where
// the clock is a system call, as on many virtual machines, those reads came to a
// quarter of a whole game's time. These definitions stand in for its timer: the
// shared library calls it through the dynamic symbol table, where the program's
// own definitions come first (a test checks that the library's profile stays at 0).
// They live in this file because a member of the static platform library is
// linked in only for a symbol the program lacks; a static Box2D would refuse to
// link with them rather than go on timing.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
// Zero whether or not Reset() was called, since no start time is kept.
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
