/*
 * Keeps one registration per View in a file-local array, filled by the window units and read by
 * the main window, plus a separate slot for the help menu's information dialog. Registering a view
 * replaces both of its callables, so the later registration wins and a view holds a child factory
 * or a dialog runner, not both.
 */
#include "pages/Views.h"

#include <array>

namespace {
struct Registration
{
    ChildFactory child;
    DialogRunner dialog;
};
std::array<Registration, ViewCount> g_views;
DialogRunner g_info;
} // namespace

void RegisterChildView(View view, ChildFactory factory)
{
    g_views[size_t(view)] = {std::move(factory), {}};
}

void RegisterDialogView(View view, DialogRunner runner)
{
    g_views[size_t(view)] = {{}, std::move(runner)};
}

ChildFactory ChildViewFactory(View view)
{
    return g_views[size_t(view)].child;
}

DialogRunner DialogViewRunner(View view)
{
    return g_views[size_t(view)].dialog;
}

bool ViewRegistered(View view)
{
    const Registration &r = g_views[size_t(view)];
    // An unregistered view has both callables empty, and the getters then return empty
    // std::function objects that must not be called.
    return bool(r.child) || bool(r.dialog);
}

void RegisterInfoDialog(DialogRunner runner)
{
    g_info = std::move(runner);
}

DialogRunner InfoDialogRunner()
{
    return g_info;
}
