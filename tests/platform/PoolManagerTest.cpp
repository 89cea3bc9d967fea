// Object pool: preload, growth, giving back, duplicate registration.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "platform/PoolManager.h"
#include "support/EngineFixture.h"

namespace {

using CommonWorkFlow::DataNode;
using CommonWorkFlow::PoolManager;

// Builds a pool manager on its own object and takes and returns nodes by type name. Registering a
// type fills its queue with parked copies of a template; taking removes a node from the front, or
// makes a new one when the queue is empty, and returning appends it at the back. Taking leaves the
// object under the pool's transform, so the child count tells how many objects exist while the
// queue size tells how many are idle.
class PoolManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        poolObject = engine::GameObject::Create("PoolManager");
        pool = poolObject->AddComponent<PoolManager>();
    }
    // The type has to be registered first: the lookup throws for an unknown name.
    int Idle(const std::string& type) { return static_cast<int>(pool->MDipachDir().at(type)._tempOverallEntitys->size()); }

    engine::GameObject* poolObject = nullptr;
    PoolManager* pool = nullptr;
    const engine::Vector3 parking{5000.0f, 5000.0f, 0.0f};
};

TEST_F(PoolManagerTest, RegistersItselfWhenCreated) {
    EXPECT_EQ(PoolManager::_ins, pool);
    EXPECT_EQ(pool->_worldTranParent, poolObject->transform());
    EXPECT_TRUE(pool->PoolObjKeyName.empty());
}

TEST_F(PoolManagerTest, TakingPastThePreloadGrowsAndEverythingComesBack) {
    pool->CreateNewTypePool("PlaneItem", engine::Resources::LoadTemplate("Prefabs/World/PlaneItem"), 100, parking);
    EXPECT_EQ(Idle("PlaneItem"), 100);
    EXPECT_EQ(poolObject->transform()->childCount(), 100);
    std::vector<DataNode> taken;
    // The first 100 takes empty the preload and the last one finds nothing, so it has to create
    // object 101.
    for (int i = 0; i < 101; ++i) taken.push_back(pool->DequeueInProducts("PlaneItem"));
    EXPECT_EQ(Idle("PlaneItem"), 0);
    EXPECT_EQ(poolObject->transform()->childCount(), 101) << "one new object, still under the pool";
    DataNode fresh = taken.back();
    ASSERT_NE(fresh._objTran, nullptr);
    EXPECT_EQ(fresh._objTran->position(), parking);
    EXPECT_EQ(fresh._objTran->parent(), poolObject->transform());

    // Takers move what they take; giving back parks it again at scale one.
    engine::GameObject* elsewhere = engine::GameObject::Create("City");
    // The first node gets a different parent, position and scale, so that each of the three resets
    // is visible after the return.
    taken[0]._objTran->SetParent(elsewhere->transform());
    taken[0]._objTran->SetLocalPosition({1, 2, 0});
    taken[0]._objTran->SetLocalScale({0.5f, 0.5f, 1});
    for (auto& n : taken) pool->EnQueueProductToPool("PlaneItem", n);
    EXPECT_EQ(Idle("PlaneItem"), 101);
    EXPECT_EQ(taken[0]._objTran->parent(), poolObject->transform());
    EXPECT_EQ(taken[0]._objTran->localPosition(), parking);
    EXPECT_EQ(taken[0]._objTran->localScale(), engine::Vector3::One());
}

TEST_F(PoolManagerTest, QueueIsFirstInFirstOutAndADoubleReturnQueuesTwice) {
    // Two preloaded objects and three returns leave three entries, so the pool does not check
    // whether a node is already queued. The later takes hand out the same object twice, and
    // callers must return each node once.
    pool->CreateNewTypePool("StationMoneyText", engine::Resources::LoadTemplate("Prefabs/World/StationMoneyText"), 2, parking);
    DataNode a = pool->DequeueInProducts("StationMoneyText");
    DataNode b = pool->DequeueInProducts("StationMoneyText");
    // Differing nodes make the order below meaningful; b goes back first and therefore comes out
    // first.
    EXPECT_NE(a, b);
    pool->EnQueueProductToPool("StationMoneyText", b);
    pool->EnQueueProductToPool("StationMoneyText", a);
    pool->EnQueueProductToPool("StationMoneyText", a);  // a taker's mistake: now queued twice
    EXPECT_EQ(Idle("StationMoneyText"), 3);
    EXPECT_EQ(pool->DequeueInProducts("StationMoneyText"), b);
    EXPECT_EQ(pool->DequeueInProducts("StationMoneyText"), a);
    EXPECT_EQ(pool->DequeueInProducts("StationMoneyText"), a);
}

TEST_F(PoolManagerTest, DuplicateRegistrationLogsOnceAndKeepsTheFirstTemplate) {
    engine::LogCapture log;
    const engine::Prefab* plane = engine::Resources::LoadTemplate("Prefabs/World/PlaneItem");
    const engine::Prefab* trail = engine::Resources::LoadTemplate("Prefabs/World/PlaneTrail");
    pool->CreateNewTypePool("PlaneItem", plane, 1, parking);
    // This differs from the first registration in both template and count. An idle count of 1
    // shows that it added nothing: neither 5 nor 6 objects.
    pool->CreateNewTypePool("PlaneItem", trail, 5, parking);
    EXPECT_EQ(log.Count("----------------- 类型池中存在 相同的keyname PlaneItem -------------------"), 1);
    EXPECT_EQ(pool->_mNodePrefabs.at("PlaneItem"), plane);
    EXPECT_EQ(Idle("PlaneItem"), 1);
    EXPECT_EQ(pool->PoolObjKeyName, std::vector<std::string>{"PlaneItem"});
}

TEST_F(PoolManagerTest, NodesCarryTheRootComponentsOfTheirTemplate) {
    pool->CreateNewTypePool("PlaneTrail", engine::Resources::LoadTemplate("Prefabs/World/PlaneTrail"), 1, parking);
    pool->CreateNewTypePool("MoneyEffect", engine::Resources::LoadTemplate("Prefabs/World/MoneyEffect"), 1, parking);
    DataNode trail = pool->DequeueInProducts("PlaneTrail");
    DataNode effect = pool->DequeueInProducts("MoneyEffect");
    // A node's component fields are filled from what its template's root carries, and stay null
    // for the rest, so users of a node can rely on the fields that belong to its type.
    EXPECT_NE(trail.lineRenderer, nullptr);
    EXPECT_EQ(trail.moneyEffect, nullptr);
    EXPECT_NE(effect.moneyEffect, nullptr);
    EXPECT_EQ(effect.lineRenderer, nullptr);
}

TEST_F(PoolManagerTest, UnregisteredTypesGiveTheEmptyNodeAndIgnoreReturns) {
    DataNode none = pool->DequeueInProducts("Nothing");
    EXPECT_EQ(none, DataNode{});
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    loose->transform()->SetLocalPosition({3, 4, 0});
    // With no queue to join, the object must be left as it was: it gets no parent and is not moved
    // to a parking place.
    pool->EnQueueProductToPool("Nothing", DataNode::Of(loose));
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_EQ(loose->transform()->localPosition(), (engine::Vector3{3, 4, 0}));
}

}  // namespace
