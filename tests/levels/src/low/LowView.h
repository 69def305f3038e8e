/*
 * LowView holds a QWidget pointer that starts out null.
 */
#pragma once

#include <QWidget>

struct LowView {
    QWidget* widget = nullptr;
};
