object Form_PagesWizard: TForm_PagesWizard
  Left = 0
  Top = 0
  Caption = 'Wizard'
  ClientHeight = 250
  ClientWidth = 440
  Color = clBtnFace
end
