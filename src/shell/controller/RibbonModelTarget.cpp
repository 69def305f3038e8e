/*
 * Forwards each ribbon setting to the referenced RibbonModel and drops any name the model does not
 * contain. Items, groups and tabs all end in the same setVisible call, so the model tells them
 * apart only by name.
 */
#include "shell/controller/RibbonModelTarget.h"

#include "platform/model/RibbonModel.h"

namespace corvel {

void RibbonModelTarget::setItemVisible(const QString& item, bool visible)
{
    if (m_model.contains(item))
        m_model.setVisible(item, visible);
}

void RibbonModelTarget::setItemEnabled(const QString& item, bool enabled)
{
    if (m_model.contains(item))
        m_model.setEnabled(item, enabled);
}

void RibbonModelTarget::setGroupVisible(const QString& group, bool visible)
{
    if (m_model.contains(group))
        m_model.setVisible(group, visible);
}

void RibbonModelTarget::setTabVisible(const QString& tab, bool visible)
{
    if (m_model.contains(tab))
        m_model.setVisible(tab, visible);
}

} // namespace corvel
