// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/FontSettings.h"

#include "fonts/SpacingText.h"

namespace glyphoria::cli {

// Reads the spacing text first, since it alone can fail, then copies the request's other options
// into the render settings.
Result<RenderSettings> SettingsFor(const RenderRequest& request, const FontRecord& font) {
    const Result<std::pair<qint16, qint16>> spacing = ParseSpacing(request.Spacing, font);
    if (!spacing) {
        // The parser's own failure code is replaced and its words are set behind the option's
        // name, so that the mistake counts as one of the command line.
        return Failure{kBadUsage, QStringLiteral("--gaps: %1").arg(spacing.Error().Description)};
    }
    RenderSettings settings;
    settings.NoIndents = request.NoIndents;
    settings.Proportional = request.Proportional;
    settings.TabSize = static_cast<qint16>(request.TabSize);
    settings.WrapWidth = request.WrapWidth;
    settings.Align = request.Align;
    settings.AutoKern = request.AutoKern;
    settings.Outline = request.Outline;
    settings.Shadow = request.Shadow;
    settings.ForeColor = request.ForeColor;
    settings.BackColor = request.BackColor;
    // The pair holds the line gap first and the character gap second.
    settings.LineGap = spacing.Value().first;
    settings.CharGap = spacing.Value().second;
    settings.LeftMargin = request.LeftMargin;
    settings.UpperMargin = request.UpperMargin;
    settings.Zoom = request.Zoom;
    return settings;
}

}  // namespace glyphoria::cli
