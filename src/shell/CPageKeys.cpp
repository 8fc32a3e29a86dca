/*
 * Routes key presses from a focused web page to the translator of the window around it. Install
 * stores the translator on the GTK window and watches its focus changes; a page gets its key
 * handler the first time it is seen with the focus. That handler finds the translator again
 * through the page's top-level window, so the state lives in GTK object data.
 */
#include "shell/CPageKeys.h"

#include <gtk/gtk.h>
#include <wx/defs.h>
#include <wx/toplevel.h>

#include <cstring>

namespace {

constexpr char kTranslatorKey[] = "lexiwheel-page-keys";
constexpr char kHookedKey[] = "lexiwheel-page-keys-hooked";

// The exact type name is compared, so a widget of a derived type does not match. The focus can be
// null, when no widget of the window has it.
bool IsPage(GtkWidget* widget) { return widget && std::strcmp(G_OBJECT_TYPE_NAME(widget), "WebKitWebView") == 0; }

// Runs before WebKit's own handling of the key: the top-level window's translator first.
gboolean OnPageKeyPress(GtkWidget* page, GdkEventKey* key, gpointer)
{
    const int code = CPageKeys::KeyCode(key->keyval);
    GtkWidget* toplevel = gtk_widget_get_toplevel(page);
    auto* translate = toplevel ? static_cast<CPageKeys::Translator*>(g_object_get_data(G_OBJECT(toplevel), kTranslatorKey))
                               : nullptr;
    if (code == 0 || !translate)
        return FALSE;
    // TRUE ends the handling of the key here; FALSE passes it on to the page.
    return (*translate)(code, CPageKeys::Modifiers(key->state)) ? TRUE : FALSE;
}

// The window's own key handling never sees what a page takes, so each page that gets the focus is
// given the translator's handler, once.
void HookPage(GtkWidget* focus)
{
    // Without the mark, a page that regains the focus would collect a second handler, and a key
    // the translator declines would be offered to it twice.
    if (!IsPage(focus) || g_object_get_data(G_OBJECT(focus), kHookedKey))
        return;
    g_object_set_data(G_OBJECT(focus), kHookedKey, GINT_TO_POINTER(1));
    g_signal_connect(focus, "key-press-event", G_CALLBACK(OnPageKeyPress), nullptr);
}

void OnSetFocus(GtkWindow*, GtkWidget* focus, gpointer) { HookPage(focus); }

void DeleteTranslator(gpointer data) { delete static_cast<CPageKeys::Translator*>(data); }

} // namespace

void CPageKeys::Install(wxTopLevelWindow* window, Translator translate)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !translate)
        return;
    // The window owns this copy: GLib calls DeleteTranslator when the window is finalized or when
    // another translator is stored under the same key.
    g_object_set_data_full(G_OBJECT(widget), kTranslatorKey, new Translator(std::move(translate)), DeleteTranslator);
    g_signal_connect(widget, "set-focus", G_CALLBACK(OnSetFocus), nullptr);
    // A page that already has the focus would cause no set-focus signal until the focus moves, so
    // it is hooked at once.
    HookPage(gtk_window_get_focus(GTK_WINDOW(widget)));
}

int CPageKeys::KeyCode(unsigned keyval)
{
    switch (keyval) {
    case GDK_KEY_Left: return WXK_LEFT;
    case GDK_KEY_Right: return WXK_RIGHT;
    case GDK_KEY_Up: return WXK_UP;
    case GDK_KEY_Down: return WXK_DOWN;
    case GDK_KEY_Delete: return WXK_DELETE;
    case GDK_KEY_KP_Left: return WXK_NUMPAD_LEFT;
    case GDK_KEY_KP_Right: return WXK_NUMPAD_RIGHT;
    case GDK_KEY_KP_Up: return WXK_NUMPAD_UP;
    case GDK_KEY_KP_Down: return WXK_NUMPAD_DOWN;
    case GDK_KEY_KP_Delete: return WXK_NUMPAD_DELETE;
    // Both sets number F1 to F12 in sequence, so the offset carries over: F5 is GDK_KEY_F1 + 4 and
    // becomes WXK_F1 + 4.
    default: return keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12 ? WXK_F1 + int(keyval - GDK_KEY_F1) : 0;
    }
}

int CPageKeys::Modifiers(unsigned state)
{
    int modifiers = wxMOD_NONE;
    if (state & GDK_SHIFT_MASK)
        modifiers |= wxMOD_SHIFT;
    if (state & GDK_CONTROL_MASK)
        modifiers |= wxMOD_CONTROL;
    if (state & GDK_MOD1_MASK)
        modifiers |= wxMOD_ALT;
    return modifiers;
}
