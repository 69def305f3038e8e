#pragma once

#include "shell/permission/tools/WorkbookWait.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace corvel {

// The wait of a workbook read in the tools' window: a busy cursor at once and, should the read
// last, a small application-modal window with "Cancelar", which stops the reader. Until that
// window shows, the user's input waits. A class used from one thread.
class WorkbookWaitWindow : public WorkbookWait {
public:
    static constexpr int ShowAfterMs = 300;

    explicit WorkbookWaitWindow(QWidget* parent);
    ~WorkbookWaitWindow() override;
    WorkbookWaitWindow(const WorkbookWaitWindow&) = delete;
    WorkbookWaitWindow& operator=(const WorkbookWaitWindow&) = delete;

    void begin(const QString& path) override;
    bool cancelled() override;
    void end() override;

private:
    QWidget* m_parent; // not owned
    QPointer<QProgressDialog> m_window;
    QElapsedTimer m_clock;
    bool m_busy = false;
};

} // namespace corvel
