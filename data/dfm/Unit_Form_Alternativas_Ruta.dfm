object Form_Alternativas_Ruta: TForm_Alternativas_Ruta
  Left = 0
  Top = 0
  Caption = 'Alternativas'
  ClientHeight = 172
  ClientWidth = 272
  Color = clBtnFace
  object ListBoxAlternativas: TListBox
    Left = 6
    Top = 6
    Width = 260
    Height = 160
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
    OnClick = ListBoxAlternativasClick
    OnDblClick = ListBoxAlternativasDblClick
  end
end
