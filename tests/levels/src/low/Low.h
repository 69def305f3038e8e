/*
 * Low is a plain aggregate that holds one name string.
 */
#pragma once

#include <QString>

struct Low {
    QString name;
};
