// A sprite whose texture rectangle steps through frames: frames lie left to right from the
// first frame's rectangle, and wrap to further rows that start at the texture's left edge.
#pragma once

#include "engines/hge/hge_sprite.h"

constexpr int HGEANIM_FWD = 0;
constexpr int HGEANIM_REV = 1;
constexpr int HGEANIM_PINGPONG = 2;
constexpr int HGEANIM_NOPINGPONG = 0;
constexpr int HGEANIM_LOOP = 4;
constexpr int HGEANIM_NOLOOP = 0;

class hgeAnimation : public hgeSprite {
 public:
  hgeAnimation(HTEXTURE tex, int frames, float fps, float x, float y, float w, float h);

  // From the first frame (the last for a reverse mode), playing.
  void Play();
  void Stop() { bPlaying = false; }
  void Resume() { bPlaying = true; }
  // Advances by fps while playing. Without loop the animation stops on its last frame
  // (ping-pong: back on its first) with bPlaying false.
  void Update(float dt);
  bool IsPlaying() const { return bPlaying; }

  void SetTexture(HTEXTURE tex);
  void SetTextureRect(float x, float y, float w, float h);
  void SetMode(int mode);
  void SetSpeed(float fps) { m_Fps = fps; }
  void SetFrame(int n);
  void SetFrames(int n);

  int GetMode() const { return m_Mode; }
  float GetSpeed() const { return m_Fps; }
  int GetFrame() const { return m_Frame; }
  int GetFrames() const { return m_Frames; }

  // Written and read directly by the game.
  bool bPlaying = false;

 private:
  bool Step();
  float m_OrigX, m_OrigY;
  int m_Frames;
  float m_Fps;
  int m_Mode = HGEANIM_FWD | HGEANIM_LOOP;
  int m_Frame = 0;
  int m_Delta = 1;
  bool m_Bounced = false;
  float m_Since = 0;
};
