#pragma once

#include <QWidget>

// The editor's main window.
class TTravinBox : public QWidget {
    Q_OBJECT
public:
    explicit TTravinBox(QWidget* parent = nullptr);
};
