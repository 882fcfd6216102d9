// CDlgSetup: the settings dialog the host opens through the window (template 1000,
// "中国象棋游戏设置"): the sound switch, and in dravo-pellum a music switch too (which nothing
// reads). OK stores the check boxes into the switches; Cancel leaves them.
#pragma once

#include "platform/ui/dialog.h"

class CDlgSetup : public CDialog {
 public:
  enum : UINT { IDD = 1000 };
  enum : int { IDC_SOUND = 1000, IDC_MUSIC = 1001 };

  // dravo-hall: the sound switch and the window as parent; dravo-pellum: both switches and
  // no parent.
  CDlgSetup(int sound, int music, bool withMusic, CWnd* parent)
      : CDialog(IDD, parent), m_bSound(sound), m_bMusic(music), m_HasMusic(withMusic) {
    RegisterTemplate(withMusic);
  }

  // The template of the build (with or without the music switch), registered once.
  static void RegisterTemplate(bool withMusic);

  int m_bSound = 1;
  int m_bMusic = 1;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  bool m_HasMusic = false;
};
