// Back panels: a sprite of the window's size that a window draws first. VWndBack is a plain
// panel of one colour; VWndBack_Ex2 is laid out from a description file ("back.txt", see
// back_text.h): a picture tiled, stretched or centred over the colour. A description or a
// picture that cannot be read leaves a plain panel and a log line naming the file.
#pragma once

#include <string>

#include "engines/vantor/back_text.h"
#include "engines/vantor/vantor_types.h"

class VGraph;
class VSprite;

class VWndBack {
 public:
  explicit VWndBack(VGraph* graph = nullptr) : m_pGraph(graph) {}
  virtual ~VWndBack();
  VWndBack(const VWndBack&) = delete;
  VWndBack& operator=(const VWndBack&) = delete;

  void SetGraph(VGraph* graph) { m_pGraph = graph; }
  // Makes the panel sprite (colour mode and flags as CreateSprite) and draws it.
  BOOL Create(int width, int height, int colourMode, DWORD flags);
  // A new size: the sprite is made again and drawn.
  void SetSize(int width, int height);
  // Draws the panel into its sprite.
  virtual void Update();

  VSprite* GetSprite() const { return m_pSprite; }
  int GetWidth() const;
  int GetHeight() const;
  platform::gfx::Argb GetColour() const { return m_Colour; }

 protected:
  VGraph* m_pGraph = nullptr;
  VSprite* m_pSprite = nullptr;
  int m_ColourMode = VCOLOR_RGB;
  DWORD m_Flags = 0;
  platform::gfx::Argb m_Colour = 0xFF202020u;
};

class VWndBack_Ex2 : public VWndBack {
 public:
  explicit VWndBack_Ex2(VGraph* graph = nullptr) : VWndBack(graph) {}
  ~VWndBack_Ex2() override;

  // Reads the description (a Windows-style name); FALSE when it is bad (plain panel).
  BOOL Load(const char* path);
  void Update() override;

  const vantor::BackDescription& Description() const { return m_Desc; }
  bool HasImage() const { return m_pImage != nullptr; }

 private:
  vantor::BackDescription m_Desc;
  VSprite* m_pImage = nullptr;
};
