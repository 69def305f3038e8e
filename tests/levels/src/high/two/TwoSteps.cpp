/*
 * Declares TwoController within this file and gives run an empty body.
 */
#include <QMessageBox>

struct TwoController {
    void run();
};

void TwoController::run() { }
