#pragma once
// The editor window's visible widgets built plainly (plain_widgets.cpp,
// written by dump_window at build time).

class QWidget;

QWidget* buildPlainWindow();
