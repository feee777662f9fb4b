/*
 * Passes a window's size to UtilRepository, which judges the layout.
 */
#include "ui/shell/window_metrics.h"

#include "repositories/util_repository.h"

bool WindowMetrics::isFullScreen(double width, double height)
{
    return UtilRepository::isFullScreen(width, height);
}
