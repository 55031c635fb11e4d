#pragma once

class IEditItemFrame;
class QWidget;

// The editor window that holds widget, walking up its parents: a pane
// docked or floating, the view, any window placed inside an editor. Null
// when none of them is one.
IEditItemFrame* FindEditItemFrame(const QWidget* widget);
