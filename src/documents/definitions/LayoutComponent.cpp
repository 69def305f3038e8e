/*
 * Decides from a component's kind and names whether the form viewer builds a control for it.
 */
#include "documents/definitions/LayoutComponent.h"

namespace corvel {

bool LayoutComponent::isBuilt() const
{
    if (type == campo())
        return !name.isEmpty() && !fieldName.isEmpty();
    if (type == dataSet() || type == label() || type == pages())
        return !name.isEmpty();
    // A button is built even without a name. Any other kind, including a case variant of a known
    // one, is not built.
    return type == button();
}

} // namespace corvel
