/*
 * TwoView holds a QWidget pointer that starts out null.
 */
#pragma once

#include <QWidget>

struct TwoView {
    QWidget* widget = nullptr;
};
