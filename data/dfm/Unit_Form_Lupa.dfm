object Form_Lupa: TForm_Lupa
  Left = 300
  Top = 600
  BorderStyle = bsSizeable
  Caption = 'Magnifier'
  ClientHeight = 200
  ClientWidth = 200
  Color = clBtnFace
  OnClose = FormClose
  OnCreate = FormCreate
  inline Frame_Lupa: TFrame_Lupa
    Left = 0
    Top = 0
    Width = 200
    Height = 200
    Align = alClient
  end
  object PopupMenuLupa: TPopupMenu
    object MenuFollowMouse: TMenuItem
      Caption = 'Follow the pointer'
      OnClick = MenuFollowMouseClick
    end
    object MenuPixels: TMenuItem
      Caption = 'Pixels'
      OnClick = MenuPixelsClick
    end
    object MenuZoomIn: TMenuItem
      Caption = 'Zoom in'
      OnClick = MenuZoomInClick
    end
    object MenuZoomOut: TMenuItem
      Caption = 'Zoom out'
      OnClick = MenuZoomOutClick
    end
    object MenuSmaller: TMenuItem
      Caption = 'Smaller'
      OnClick = MenuSmallerClick
    end
    object MenuBigger: TMenuItem
      Caption = 'Bigger'
      OnClick = MenuBiggerClick
    end
  end
end
