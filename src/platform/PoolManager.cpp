// Object pools: preload, take (growing without limit), give back to the parking position.
#include "platform/PoolManager.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace CommonWorkFlow {

// Keeps one queue of idle nodes per type key and hands them out first in, first out.
// CreateNewTypePool registers a type and fills its queue through InstanceDataNodeInType,
// DequeueInProducts takes the front node or builds a new one, and EnQueueProductToPool resets a
// node and appends it. DataNode::Of looks up an object's components once, so that takers need no
// lookups of their own.
DataNode DataNode::Of(engine::GameObject* obj) {
    DataNode n;
    if (!obj) return n;
    n._objTran = obj->transform();
    n.lineRenderer = obj->GetComponent<engine::LineRenderer>();
    n.moneyEffect = obj->GetComponent<engine::ParticleSystem>();
    n.stationItemAniamtion = obj->GetComponent<engine::Animation>();
    FillWorldComponents(n, obj);
    return n;
}

void PoolManager::Awake() {
    _ins = this;
    // The pooled objects outlive the loading scene that fills them.
    if (!transform()->parent()) gameObject()->DontDestroyOnLoad();
    _mEmplyNode = DataNode{};
    _worldTranParent = transform();
    PoolObjKeyName.clear();
    _mDipachDir.clear();
    _mNodePrefabs.clear();
}

// Only the registered pool clears `_ins`; an older pool that goes later leaves its successor in
// place.
void PoolManager::OnDestroy() {
    if (_ins == this) _ins = nullptr;
}

void PoolManager::CreateNewTypePool(const std::string& typeID, const engine::Prefab* _obj, int PreLoadNum, engine::Vector3 _vecPos) {
    if (_mDipachDir.count(typeID)) {
        engine::Log::Error("----------------- 类型池中存在 相同的keyname " + typeID + " -------------------");
        return;
    }
    DispatchQueue<DataNode> queue;
    queue._vecPos = _vecPos;
    // Registered before the preload: PerLoadInCreate and InstanceDataNodeInType look the type up
    // with at(), which throws for an unknown key.
    _mDipachDir.emplace(typeID, std::move(queue));
    _mNodePrefabs[typeID] = _obj;
    PerLoadInCreate(typeID, PreLoadNum);
    PoolObjKeyName.push_back(typeID);
}

void PoolManager::PerLoadInCreate(const std::string& type, int PreLoadNum) {
    // Zero or a negative count leaves the queue empty, and the first take then builds the object.
    if (PreLoadNum <= 0) return;
    auto& queue = *_mDipachDir.at(type)._tempOverallEntitys;
    for (int i = 0; i < PreLoadNum; ++i) queue.push_back(InstanceDataNodeInType(type));
}

DataNode PoolManager::InstanceDataNodeInType(const std::string& type) {
    const engine::Prefab* prefab = _mNodePrefabs[type];
    engine::GameObject* obj = engine::Instantiate(prefab, nullptr);
    if (!obj) {
        // A broken template still gives a plain object, so takers never get a dangling node.
        obj = engine::GameObject::Create(type);
    }
    obj->transform()->SetLocalScale(engine::Vector3::One());
    obj->transform()->SetPosition(_mDipachDir.at(type)._vecPos);
    obj->transform()->SetParent(_worldTranParent, true);
    return DataNode::Of(obj);
}

DataNode PoolManager::DequeueInProducts(const std::string& type) {
    auto it = _mDipachDir.find(type);
    if (it == _mDipachDir.end()) return _mEmplyNode;
    auto& queue = *it->second._tempOverallEntitys;
    // A new object does not enter the queue here; it joins the pool when it is given back.
    if (queue.empty()) return InstanceDataNodeInType(type);
    DataNode node = queue.front();
    queue.pop_front();
    return node;
}

void PoolManager::EnQueueProductToPool(const std::string& type, const DataNode& _node) {
    auto it = _mDipachDir.find(type);
    // An unknown type or a node without a transform is ignored, so the empty node from
    // DequeueInProducts can be handed back without effect.
    if (it == _mDipachDir.end() || !_node._objTran) return;
    engine::Transform* t = _node._objTran;
    if (t->parent() != _worldTranParent) t->SetParent(_worldTranParent, true);
    t->SetLocalScale(engine::Vector3::One());
    t->SetLocalPosition(it->second._vecPos);
    it->second._tempOverallEntitys->push_back(_node);
}

}  // namespace CommonWorkFlow
