/*
 * BaseController is a plain aggregate that carries one name string.
 */
#pragma once

#include <QString>

struct BaseController {
    QString name;
};
