/*
 * Frame state storage. frameSetting reads 0 when there is no settings table.
 */
#include "render/frame_view.h"

#include "persistence/settings.h"

FrameView frameView;

int32_t frameSetting(std::string_view name) { return frameView.settings ? frameView.settings->value(name) : 0; }
