#include "shell/CPageKeys.h"

#include <gtk/gtk.h>
#include <wx/defs.h>
#include <wx/toplevel.h>

#include <cstring>

namespace {

bool PageHasFocus(GtkWidget* toplevel)
{
    for (GtkWidget* widget = gtk_window_get_focus(GTK_WINDOW(toplevel)); widget;
         widget = gtk_widget_get_parent(widget))
        if (std::strcmp(G_OBJECT_TYPE_NAME(widget), "WebKitWebView") == 0)
            return true;
    return false;
}

gboolean OnKeyPress(GtkWidget* toplevel, GdkEventKey* key, gpointer data)
{
    if (!PageHasFocus(toplevel))
        return FALSE;
    const int code = CPageKeys::KeyCode(key->keyval);
    if (code == 0)
        return FALSE;
    const auto& translate = *static_cast<CPageKeys::Translator*>(data);
    return translate(code, CPageKeys::Modifiers(key->state)) ? TRUE : FALSE;
}

void DeleteTranslator(gpointer data, GClosure*) { delete static_cast<CPageKeys::Translator*>(data); }

} // namespace

void CPageKeys::Install(wxTopLevelWindow* window, Translator translate)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !translate)
        return;
    g_signal_connect_data(widget, "key-press-event", G_CALLBACK(OnKeyPress), new Translator(std::move(translate)),
                          DeleteTranslator, GConnectFlags(0));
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
