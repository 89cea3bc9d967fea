// Ready-made world objects by type key: created once, taken and given back, never destroyed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "platform/DataNode.h"
#include "platform/DispatchQueue.h"

namespace CommonWorkFlow {

class PoolManager : public engine::Component {
    ENGINE_COMPONENT("PoolManager")
public:
    static inline PoolManager* _ins = nullptr;  ///< the live pool

    void CreateNewTypePool(const std::string& typeID, const engine::Prefab* _obj, int PreLoadNum, engine::Vector3 _vecPos);
    /// An idle object of the type, or a new one; the empty node for an unregistered type.
    DataNode DequeueInProducts(const std::string& type);
    void EnQueueProductToPool(const std::string& type, const DataNode& _node);
    const std::map<std::string, DispatchQueue<DataNode>>& MDipachDir() const { return _mDipachDir; }

    std::map<std::string, DispatchQueue<DataNode>> _mDipachDir;
    std::map<std::string, const engine::Prefab*> _mNodePrefabs;
    std::vector<std::string> PoolObjKeyName;  ///< type keys in order of creation
    DataNode _mEmplyNode;
    engine::Transform* _worldTranParent = nullptr;  ///< parent of every idle object
    DispatchQueue<DataNode> itemValue;              ///< scratch, never read

    void Awake() override;
    void OnDestroy() override;

private:
    void PerLoadInCreate(const std::string& type, int PreLoadNum);
    DataNode InstanceDataNodeInType(const std::string& type);
};

}  // namespace CommonWorkFlow
