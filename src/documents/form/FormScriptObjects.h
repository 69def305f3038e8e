#pragma once

#include "platform/script/api/ScriptClass.h"

#include <QString>
#include <memory>

namespace corvel {

// Where the script objects of a form's controls and layout items read and write their
// properties (the form's logic).
class FormPropertyTarget {
public:
    virtual ~FormPropertyTarget() = default;
    virtual script::Value readProperty(const QString& component, const QString& property) = 0;
    virtual void writeProperty(const QString& component, const QString& property, const script::Value& value)
        = 0;
};

// The classes scripts see for a form's components: controls (Text, Caption, Enabled, Visible,
// ReadOnly, Color, Hint, Checked, OnClick, OnChange, OnExit) and layout items and groups
// (Visible, Caption). Each object forwards to its target by the component's name.
class FormScriptObjects {
public:
    static std::shared_ptr<script::ScriptClass> controlClass();
    static std::shared_ptr<script::ScriptClass> itemClass();
    static script::Ptr<script::ScriptObject> create(
        const script::ScriptClass* scriptClass, FormPropertyTarget* target, const QString& component);
};

} // namespace corvel
