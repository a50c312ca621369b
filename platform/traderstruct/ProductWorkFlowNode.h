#pragma once
// A step of a product's instruction-approval work flow: its name and the
// users who may take an instruction at that step (ids as UTF-8).

#include "utils/WnPlatformExport.h"

#include <string>
#include <utility>
#include <vector>

namespace gqservice {

class WNPLATFORM_EXPORT CProductWorkFlowNode
{
public:
    CProductWorkFlowNode() = default;
    CProductWorkFlowNode(std::string name, std::vector<std::string> userIds)
        : m_strName(std::move(name)), m_lstUserIds(std::move(userIds))
    {
    }

    const std::string& getName() const { return m_strName; }
    const std::vector<std::string>& getUserIds() const { return m_lstUserIds; }

private:
    std::string m_strName;
    std::vector<std::string> m_lstUserIds;
};

} // namespace gqservice
