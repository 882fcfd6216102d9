/*
 * Adjusts the rectangle of a WM_SIZING drag by moving the dragged edge, so the opposite edge stays
 * put. Both entry points measure width and height separately and pass a mismatch to SetWidth or
 * SetHeight. A corner matches one test on each axis and can move on both, while a plain side such
 * as WMSZ_LEFT leaves the height as it is.
 */
#include "kv2/adapter/frame_sizing.h"

namespace {

bool IsLeft(UINT e) { return e == WMSZ_LEFT || e == WMSZ_TOPLEFT || e == WMSZ_BOTTOMLEFT; }
bool IsRight(UINT e) { return e == WMSZ_RIGHT || e == WMSZ_TOPRIGHT || e == WMSZ_BOTTOMRIGHT; }
bool IsTop(UINT e) { return e == WMSZ_TOP || e == WMSZ_TOPLEFT || e == WMSZ_TOPRIGHT; }
bool IsBottom(UINT e) { return e == WMSZ_BOTTOM || e == WMSZ_BOTTOMLEFT || e == WMSZ_BOTTOMRIGHT; }

void SetWidth(UINT edge, RECT& rect, int width) {
  if (IsLeft(edge)) rect.left = rect.right - width;
  if (IsRight(edge)) rect.right = rect.left + width;
}

void SetHeight(UINT edge, RECT& rect, int height) {
  if (IsBottom(edge)) rect.bottom = rect.top + height;
  if (IsTop(edge)) rect.top = rect.bottom - height;
}

}  // namespace

void KeepDraggedSize(UINT edge, RECT& rect, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (rect.right - rect.left != width) SetWidth(edge, rect, width);
  if (rect.bottom - rect.top != height) SetHeight(edge, rect, height);
}

void KeepMinimumSize(UINT edge, RECT& rect, int width, int height) {
  if (rect.right - rect.left < width) SetWidth(edge, rect, width);
  if (rect.bottom - rect.top < height) SetHeight(edge, rect, height);
}
