#include "physics/PhysicsWorld.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "physics/BoxCollider.h"
#include "physics/BulletMemory.h"
#include "physics/ColliderBody.h"
#include "physics/SphereCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

ColliderBody* BodyOf(const btBroadphaseProxy* proxy) {
    return ColliderBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The layer is read from the object at query time, so that a layer change needs no bookkeeping.
bool OnMaskedLayer(const btBroadphaseProxy* proxy, uint32_t layerMask) {
    const ColliderBody* body = BodyOf(proxy);
    if (!body) return false;
    int layer = body->collider->Owner().Layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

// Bullet keeps broadphase pairs only where a trigger is involved: those are the pairs whose contacts
// are reported. Queries do not use the pairs, so they still find every collider.
struct TriggerPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ColliderBody* a = BodyOf(proxy0);
        const ColliderBody* b = BodyOf(proxy1);
        if (!a || !b || (!a->isTrigger && !b->isTrigger)) return false;
        return &a->collider->Owner() != &b->collider->Owner();
    }
};

struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return OnMaskedLayer(proxy, layerMask); }
    uint32_t layerMask;
};

// Whether two shapes overlap: Bullet's pairwise tests report points with their distance, penetrating
// ones at or below zero (touching counts), near misses above.
struct TouchResult final : btManifoldResult {
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar distance) override {
        if (distance <= 0.0f) touching = true;
    }
    bool touching = false;
};

bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
    }
    return false;
}

// Tests the query object against every collider on the masked layers whose bounds meet its own,
// until `capacity` overlapping ones are found. Fed by the broadphase trees directly: their own
// bounds query allocates a stack at every call.
template <class Tester>
struct OverlapCollector final : btDbvt::ICollide {
    OverlapCollector(Tester& t, uint32_t mask, Collider** out, int cap)
        : tester(t), layerMask(mask), results(out), capacity(cap) {}

    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (count >= capacity || !OnMaskedLayer(proxy, layerMask)) return;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!tester.Touches(*object)) return;
        if (results) results[count] = ColliderBody::Of(object)->collider;
        ++count;
    }

    Tester& tester;
    uint32_t layerMask;
    Collider** results;
    int capacity;
    int count = 0;
};

// A pair overlapping at a step, keyed by the registrations of its two colliders (lower first), so
// that a collider registered again never matches its old pairs.
struct Contact {
    uint64_t low;
    uint64_t high;
    ColliderBody* lowBody;
    ColliderBody* highBody;

    bool operator<(const Contact& other) const { return low != other.low ? low < other.low : high < other.high; }
    bool SamePair(const Contact& other) const { return low == other.low && high == other.high; }
};

// A new overlap waiting to be told; the trigger's side first.
struct Entered {
    Ref<Collider> first;
    Ref<Collider> second;
    uint64_t firstRegistration;
    uint64_t secondRegistration;
};

} // namespace

namespace {

// Bullet keeps pools of contact manifolds and pair algorithms, 4096 of each by default (3.6 MB). A
// run has a few dozen touching pairs at most; past the pools Bullet takes the heap, still correctly.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

struct PhysicsWorld::Impl {
    Impl() {
        // Bullet's exact box-box and sphere-box tests for queries too (its default there is the
        // general convex one, which is slower).
        boxSphere.m_swapped = true;
        dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxBox);
        dispatcher.registerClosestPointsCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Only penetration counts here, so a fixed margin for keeping contact points is enough (the
        // relative one asks every new pair's shapes for their bounding spheres).
        dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() &
                                      ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
        queryObject.setActivationState(DISABLE_DEACTIVATION);
        current.reserve(64);
        previous.reserve(64);
        entered.reserve(16);
    }

    ~Impl() {
        for (auto& row : queryTests) {
            for (btCollisionAlgorithm* algorithm : row) {
                if (!algorithm) continue;
                algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(algorithm);
            }
        }
    }

    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btBoxBoxCollisionAlgorithm::CreateFunc boxBox;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&configuration};
    TriggerPairFilter filter;
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    ResizableBox queryBox;
    btSphereShape querySphere{0.5f};
    btCollisionObject queryObject;

    btNodeStack treeStack;
    // Bullet's test of the query shape against each kind of collider shape, [query][collider] with
    // 0 a box and 1 a sphere. Made on first use and kept: making one per tested pair cost more than
    // the test itself.
    btCollisionAlgorithm* queryTests[2][2] = {};
    // The registered colliders, with what the sync pass reads kept together for its speed.
    struct Registered {
        const Transform* transform;
        uint64_t syncedSerial;  // the transform's change serial when last read
        ColliderBody* body;
    };
    std::vector<Registered> active;
    std::vector<Contact> previous;
    std::vector<Contact> current;
    std::vector<Entered> entered;
    uint64_t nextRegistration = 1;
    float recentAdds = 0.0f;  // colliders added lately, fading by a 64th at every step
    int rebuildInSteps = 0;

    // Bullet's trees grow a leaf at a time, and leaves added in spatial order (a whole scene, a
    // segment's content) form long chains that every query then walks, until the trees' slow
    // incremental tidying (a percent of the leaves per step) catches up. That copes with colliders
    // trickling in, but after a large batch the tree of resting colliders is rebuilt, once the batch
    // has moved into it (Bullet moves a leaf there two steps after its last change).
    void RebuildTreesAfterBatches() {
        recentAdds *= 63.0f / 64.0f;
        if (rebuildInSteps > 0) {
            if (--rebuildInSteps == 0) broadphase.m_sets[1].optimizeTopDown(k_TopDownLeafGroup);
            return;
        }
        int leaves = broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves;
        if (recentAdds >= static_cast<float>(std::max(k_RebuildBatch, leaves / 4))) {
            rebuildInSteps = 2;
            recentAdds = 0.0f;
        }
    }
    static constexpr int k_RebuildBatch = 64;
    // Below this many leaves Bullet switches to a bottom-up build, which is quadratic.
    static constexpr int k_TopDownLeafGroup = 8;

    bool Touches(const btCollisionObject& object) {
        btCollisionObjectWrapper a(nullptr, queryObject.getCollisionShape(), &queryObject,
                                   queryObject.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper b(nullptr, object.getCollisionShape(), &object, object.getWorldTransform(), -1, -1);
        auto kind = [](const btCollisionObject& o) { return o.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE ? 1 : 0; };
        btCollisionAlgorithm*& test = queryTests[kind(queryObject)][kind(object)];
        if (!test) {
            test = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (!test) return false;
            // The test keeps a contact manifold among the dispatcher's; it must not name the first
            // collider it met, which may go away. Its manifold stays empty: TouchResult keeps no points.
            btManifoldArray manifolds;
            test->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->setBodies(&queryObject, &queryObject);
        }
        TouchResult result(&a, &b);
        test->processCollision(&a, &b, world.getDispatchInfo(), &result);
        return result.touching;
    }

    int Collect(Collider** results, int capacity, uint32_t layerMask) {
        btVector3 min;
        btVector3 max;
        queryObject.getCollisionShape()->getAabb(queryObject.getWorldTransform(), min, max);
        OverlapCollector<Impl> collector(*this, layerMask, results, capacity);
        btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
        for (const btDbvt& tree : broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, bounds, treeStack, collector);
        return collector.count;
    }
};

PhysicsWorld::PhysicsWorld() {
    BulletMemory::Install();
    m_Impl = std::make_unique<Impl>();
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive the world keep their bodies, out of any world.
    while (!m_Impl->active.empty()) Remove(*m_Impl->active.back().body->collider);
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(m_Impl->active.size()); }

void PhysicsWorld::Add(Collider& collider) {
    ColliderBody& body = *collider.m_Body;
    if (body.world) return;
    body.world = this;
    body.transform = &collider.GetTransform();
    body.registration = m_Impl->nextRegistration++;
    body.isTrigger = collider.IsTrigger();
    uint64_t serial = Sync(body);
    m_Impl->world.addCollisionObject(&body.object);
    // Bounds with Bullet's contact margin, as every later update gives them.
    m_Impl->world.updateSingleAabb(&body.object);
    body.activeIndex = static_cast<int>(m_Impl->active.size());
    m_Impl->active.push_back({body.transform, serial, &body});
    m_Impl->recentAdds += 1.0f;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderBody& body = *collider.m_Body;
    if (body.world != this) return;
    m_Impl->world.removeCollisionObject(&body.object);
    auto& active = m_Impl->active;
    active[static_cast<size_t>(body.activeIndex)] = active.back();
    active[static_cast<size_t>(body.activeIndex)].body->activeIndex = body.activeIndex;
    active.pop_back();
    body.world = nullptr;
    body.transform = nullptr;
    body.registration = 0;
    body.activeIndex = -1;
}

void PhysicsWorld::Sync() {
    uint64_t latest = Transform::LatestChangeSerial();
    if (latest == m_SyncedSerial && !m_ShapesChanged) return;
    bool shapesChanged = m_ShapesChanged;
    for (Impl::Registered& entry : m_Impl->active) {
        if (entry.transform->ChangeSerial() != entry.syncedSerial || (shapesChanged && entry.body->shapeChanged)) {
            entry.syncedSerial = Sync(*entry.body);
        }
    }
    m_SyncedSerial = latest;
    m_ShapesChanged = false;
}

uint64_t PhysicsWorld::Sync(ColliderBody& body) {
    const Transform& transform = *body.transform;
    const Collider& collider = *body.collider;
    body.shapeChanged = false;
    glm::vec3 scale = glm::abs(transform.LossyScale());
    glm::vec3 center = transform.TransformPoint(collider.Center());
    if (collider.GetShape() == Collider::Shape::Box) {
        glm::vec3 size = glm::abs(static_cast<const BoxCollider&>(collider).Size());
        static_cast<ResizableBox&>(*body.shape).SetHalfExtents(ToBullet(size * scale * 0.5f));
    } else {
        float radius = std::abs(static_cast<const SphereCollider&>(collider).Radius());
        static_cast<btSphereShape&>(*body.shape).setUnscaledRadius(radius * std::max({scale.x, scale.y, scale.z}));
    }
    body.object.setWorldTransform(btTransform(ToBullet(transform.Rotation()), ToBullet(center)));
    if (body.object.getBroadphaseHandle()) m_Impl->world.updateSingleAabb(&body.object);
    return transform.ChangeSerial();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit) {
    float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !Finite(origin) || !Finite(direction)) return false;
    maxDistance = std::min(maxDistance, k_MaxRayDistance);
    Sync();
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + direction / length * maxDistance);
    LayerRayCallback callback(from, to, layerMask);
    m_Impl->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld);
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.collider = ColliderBody::Of(callback.m_collisionObject)->collider;
    return true;
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
    if (!Finite(center) || !std::isfinite(radius)) return false;
    Sync();
    Impl& impl = *m_Impl;
    impl.querySphere.setUnscaledRadius(std::max(radius, 0.0f));
    impl.queryObject.setCollisionShape(&impl.querySphere);
    impl.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    return impl.Collect(nullptr, 1, layerMask) > 0;
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             Collider** results, int capacity, uint32_t layerMask) {
    if (!results || capacity <= 0 || !Finite(center) || !Finite(halfExtents)) return 0;
    Sync();
    Impl& impl = *m_Impl;
    impl.queryBox.SetHalfExtents(ToBullet(glm::abs(halfExtents)));
    impl.queryObject.setCollisionShape(&impl.queryBox);
    impl.queryObject.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    return impl.Collect(results, capacity, layerMask);
}

void PhysicsWorld::OnPhysicsStep(Engine& engine, float) {
    Sync();
    Impl& impl = *m_Impl;
    impl.broadphase.calculateOverlappingPairs(&impl.dispatcher);
    impl.RebuildTreesAfterBatches();
    // Only this step's points count: clear what the algorithms kept from earlier steps.
    for (int i = 0; i < impl.dispatcher.getNumManifolds(); ++i) impl.dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    impl.dispatcher.dispatchAllCollisionPairs(impl.broadphase.getOverlappingPairCache(), impl.world.getDispatchInfo(),
                                              &impl.dispatcher);

    impl.current.clear();
    for (int i = 0; i < impl.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *impl.dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getBody0() == &impl.queryObject || !Touching(manifold)) continue;
        ColliderBody* a = ColliderBody::Of(manifold.getBody0());
        ColliderBody* b = ColliderBody::Of(manifold.getBody1());
        if (a->registration > b->registration) std::swap(a, b);
        impl.current.push_back({a->registration, b->registration, a, b});
    }
    std::sort(impl.current.begin(), impl.current.end());

    // Pairs overlapping now and not at the previous step are new.
    impl.entered.clear();
    auto previous = impl.previous.begin();
    for (const Contact& contact : impl.current) {
        while (previous != impl.previous.end() && *previous < contact) ++previous;
        if (previous != impl.previous.end() && previous->SamePair(contact)) continue;
        ColliderBody* first = contact.lowBody;
        ColliderBody* second = contact.highBody;
        if (!first->isTrigger && second->isTrigger) std::swap(first, second);
        impl.entered.push_back({Ref<Collider>(first->collider), Ref<Collider>(second->collider), first->registration,
                                second->registration});
    }
    std::swap(impl.previous, impl.current);
    DispatchEntered(engine);
}

void PhysicsWorld::DispatchEntered(Engine& engine) {
    // Handlers may disable, move or add colliders; a pair is told only while both of its colliders
    // are still registered as they were when the overlap was found.
    auto live = [](const Ref<Collider>& ref, uint64_t registration) -> Collider* {
        Collider* collider = ref.Get();
        return collider && collider->m_Body && collider->m_Body->registration == registration ? collider : nullptr;
    };
    auto tell = [&](const Entered& pair, bool firstSide) {
        Collider* receiver = live(firstSide ? pair.first : pair.second, firstSide ? pair.firstRegistration : pair.secondRegistration);
        if (!receiver) return;
        SceneObject& object = receiver->Owner();
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Collider* a = live(pair.first, pair.firstRegistration);
            Collider* b = live(pair.second, pair.secondRegistration);
            if (!a || !b) return;
            engine.DispatchTriggerEntered(object.ComponentAt(i), firstSide ? *b : *a);
        }
    };
    for (size_t i = 0; i < m_Impl->entered.size(); ++i) {
        Entered pair = m_Impl->entered[i];
        tell(pair, true);
        tell(pair, false);
    }
}

} // namespace platform
