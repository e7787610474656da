#pragma once

// Opening and dropping a child window in a test, the way the frame would.

#include <QCoreApplication>
#include <QSize>

#include <memory>

// Creates the window, shows it at `size` and lets its automatic load run.
template<typename Form>
std::unique_ptr<Form> ShowWindow(QSize size)
{
    auto form = std::make_unique<Form>();
    form->resize(size);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// Drops the window without its close query: the test has asked what it wanted.
template<typename Form>
void DiscardWindow(std::unique_ptr<Form> &form)
{
    if (form) {
        form->SkipCloseQuery();
        form.reset();
    }
}
