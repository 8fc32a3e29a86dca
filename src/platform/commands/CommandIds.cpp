#include "platform/commands/CommandIds.h"

namespace cmd {
namespace {
// wxID_ABOUT and wxID_EXIT, so that GTK puts About and Exit where the desktop expects them.
constexpr int kWxAbout = 5014;
constexpr int kWxExit = 5006;
constexpr int kFirstRefused = 32767;
constexpr int kShift = 20000;
} // namespace

int WxId(int specId)
{
    if (specId == ID_APP_ABOUT)
        return kWxAbout;
    if (specId == ID_APP_EXIT)
        return kWxExit;
    return specId >= kFirstRefused ? specId - kShift : specId;
}

int SpecId(int wxId)
{
    if (wxId == kWxAbout)
        return ID_APP_ABOUT;
    if (wxId == kWxExit)
        return ID_APP_EXIT;
    return wxId >= kFirstRefused - kShift && wxId < kFirstRefused ? wxId + kShift : wxId;
}

} // namespace cmd
