// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real window of a form: a top-level widget built from the form's
// description, holding one mirror widget per control at the control's place.
// The controls sit on a client widget inside a scroll area, so a window made
// smaller than its visible controls scrolls instead of moving or squeezing
// them.

#include "controls.h"

#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class Narrator;
class QScrollArea;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm &form, QWidget *parent = nullptr);
    ~FormWindow() override;

    TForm &form() const { return form_; }
    QScrollArea *scrollArea() const { return scroll_; }
    // The parent of the control widgets: its coordinates are the window's
    // client coordinates while nothing is scrolled.
    QWidget *client() const { return client_; }
    QWidget *widgetOf(const TControl &control) const;
    // Right and bottom edges of the visible controls.
    QSize extent() const { return extent_; }
    // What screen readers are told unasked of this window's changes.
    Narrator &narrator() const { return *narrator_; }

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateExtent();
    QRect outerPlace() const;
    void fitOuterSize();
    std::vector<QWidget *> shownTabStops() const;
    bool clickByKey(const QKeyEvent *event);

    TForm &form_;
    QScrollArea *scroll_ = nullptr;
    QWidget *client_ = nullptr;
    std::vector<std::pair<const TControl *, QWidget *>> widgets_;
    std::vector<QWidget *> tabStops_;   // in tab order
    QSize extent_;
    bool outerSizeFitted_ = false;
    std::unique_ptr<Narrator> narrator_;
};
