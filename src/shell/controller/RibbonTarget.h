#pragma once

#include <QString>

namespace corvel {

// Where a ribbon state lands: the ribbon's items, groups and tabs by component name. Names a
// target does not know are ignored.
class RibbonTarget {
public:
    virtual ~RibbonTarget() = default;
    virtual void setItemVisible(const QString& item, bool visible) = 0;
    virtual void setItemEnabled(const QString& item, bool enabled) = 0;
    virtual void setGroupVisible(const QString& group, bool visible) = 0;
    virtual void setTabVisible(const QString& tab, bool visible) = 0;
};

} // namespace corvel
