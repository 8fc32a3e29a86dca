#include "foundation/settings/CRegistrySection.h"
#include "platform/text/StringTable.h"
#include "shell/CTrainerApp.h"

#include <cstdio>
#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CTrainerApp);

int main(int argc, char** argv)
{
    // Placing and grouping top-level windows needs X11 coordinates; Wayland runs it through XWayland.
    setenv("GDK_BACKEND", "x11", 0);

    if (!CRegistrySection::RootAvailable()) {
        std::fprintf(stderr, "Lexiwheel: ");
        std::fprintf(stderr, strings::Load(1).c_str(), CRegistrySection::RootPath().c_str());
        std::fprintf(stderr, "\n");
        return 1;
    }
    return wxEntry(argc, argv);
}
