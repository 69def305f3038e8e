#pragma once

#include "shell/controller/RibbonTarget.h"

namespace corvel {

class RibbonModel;

// Ribbon states landing on the window's RibbonModel; names the model does not hold are skipped.
class RibbonModelTarget : public RibbonTarget {
public:
    explicit RibbonModelTarget(RibbonModel& model)
        : m_model(model)
    {
    }

    void setItemVisible(const QString& item, bool visible) override;
    void setItemEnabled(const QString& item, bool enabled) override;
    void setGroupVisible(const QString& group, bool visible) override;
    void setTabVisible(const QString& tab, bool visible) override;

private:
    RibbonModel& m_model; // not owned
};

} // namespace corvel
