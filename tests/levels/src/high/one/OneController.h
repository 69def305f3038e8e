/*
 * OneController holds a QDialog pointer that stays null until it is set.
 */
#pragma once

#include <QtWidgets/QDialog>

struct OneController {
    QDialog* dialog = nullptr;
};
