#pragma once

class CXmlDocument;

/// A dialog that edits a renderer's style sheet in place (its switches and style block).
class IDisplaySettingsDialog {
public:
    virtual ~IDisplaySettingsDialog() = default;
    /// Runs modally; true when the user confirmed the changes.
    virtual bool Run(CXmlDocument& styleSheet) = 0;
};
