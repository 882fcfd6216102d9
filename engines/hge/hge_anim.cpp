/*
 * Turns elapsed time into frame steps and each frame number into a texture rectangle. Update saves
 * up time and calls Step once per whole frame period; Step picks the next frame from the mode and
 * direction, and SetFrame moves the sprite's rectangle to it. SetMode sets the direction and
 * rewinds, so Play restarts through it.
 */
#include "engines/hge/hge_anim.h"

#include <cmath>

hgeAnimation::hgeAnimation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h),
      m_OrigX(x),
      m_OrigY(y),
      m_Frames(frames > 0 ? frames : 1),
      m_Fps(fps) {
  SetFrame(0);
}

void hgeAnimation::SetFrame(int n) {
  if (m_Frames <= 0) return;
  n %= m_Frames;
  if (n < 0) n += m_Frames;
  m_Frame = n;
  float w = m_RectW, h = m_RectH;
  float x = m_OrigX, y = m_OrigY;
  if (m_Quad.tex != 0 && w > 0) {
    float texW = static_cast<float>(hge->Texture_GetWidth(m_Quad.tex, true));
    // Frames that fit right of the origin. On a 32-wide texture with 8-wide frames from x = 8 that
    // is 3, so frame 3 starts the next row at x = 0.
    int firstRow = std::max(1, static_cast<int>((texW - m_OrigX) / w));
    if (n < firstRow) {
      x = m_OrigX + static_cast<float>(n) * w;
    } else {
      int cols = std::max(1, static_cast<int>(texW / w));
      int m = n - firstRow;
      x = static_cast<float>(m % cols) * w;
      y = m_OrigY + h * static_cast<float>(1 + m / cols);
    }
  }
  hgeSprite::SetTextureRect(x, y, w, h, false);
}

void hgeAnimation::SetFrames(int n) {
  m_Frames = n > 0 ? n : 1;
  SetFrame(m_Frame < m_Frames ? m_Frame : 0);
}

void hgeAnimation::SetMode(int mode) {
  m_Mode = mode;
  m_Bounced = false;
  if (mode & HGEANIM_REV) {
    m_Delta = -1;
    SetFrame(m_Frames - 1);
  } else {
    m_Delta = 1;
    SetFrame(0);
  }
}

void hgeAnimation::Play() {
  bPlaying = true;
  m_Since = 0;
  SetMode(m_Mode);
}

void hgeAnimation::SetTexture(HTEXTURE tex) {
  hgeSprite::SetTexture(tex);
  SetFrame(m_Frame);
}

void hgeAnimation::SetTextureRect(float x, float y, float w, float h) {
  m_OrigX = x, m_OrigY = y;
  hgeSprite::SetTextureRect(x, y, w, h, true);
  SetFrame(m_Frame);
}

bool hgeAnimation::Step() {
  int next = m_Frame + m_Delta;
  if (next >= 0 && next < m_Frames) {
    SetFrame(next);
    return true;
  }
  bool loop = (m_Mode & HGEANIM_LOOP) != 0;
  if (m_Mode & HGEANIM_PINGPONG) {
    // A single frame has nowhere to turn; without loop its first step ends the animation.
    if (m_Frames == 1) return loop;
    if (!loop && m_Bounced) return false;
    m_Delta = -m_Delta;
    m_Bounced = true;
    SetFrame(m_Frame + m_Delta);
    return true;
  }
  if (!loop) return false;
  SetFrame(m_Delta > 0 ? 0 : m_Frames - 1);
  return true;
}

void hgeAnimation::Update(float dt) {
  if (!bPlaying || !(m_Fps > 0) || !(dt > 0) || !std::isfinite(dt)) return;
  m_Since += dt;
  float period = 1.0f / m_Fps;
  double steps = std::floor(m_Since / period);
  if (steps <= 0) return;
  // The part of a period left over counts towards the next call.
  m_Since -= static_cast<float>(steps) * period;
  // A long stall: a looping animation only needs its position within one cycle, one that
  // does not loop needs at most two passes to reach its end.
  double cycle = (m_Mode & HGEANIM_PINGPONG) ? 2.0 * std::max(1, m_Frames - 1) : m_Frames;
  if (m_Mode & HGEANIM_LOOP) {
    // Whole cycles drop out without changing the result: 10 steps over 4 looping frames become 2 +
    // 4 = 6, and both lead from frame 0 to frame 2.
    if (steps > cycle) steps = std::fmod(steps, cycle) + cycle;
  } else if (steps > 2 * cycle + 2) {
    steps = 2 * cycle + 2;
  }
  for (long i = 0; i < static_cast<long>(steps); ++i) {
    if (!Step()) {
      bPlaying = false;
      m_Since = 0;
      return;
    }
  }
}
