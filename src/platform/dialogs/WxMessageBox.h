#pragma once

namespace platform {

/// Routes the message-box seam to real wx message boxes (called once by the application).
void InstallWxMessageBox();

} // namespace platform
