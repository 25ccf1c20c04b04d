object Form_PagesWizard: TForm_PagesWizard
  Left = 0
  Top = 0
  Caption = 'Wizard'
  ClientHeight = 260
  ClientWidth = 420
  Color = clBtnFace
  object PanelPaginas: TPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 216
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clBtnFace
  end
  object ButtonAnterior: TButton
    Left = 146
    Top = 226
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '< &Back'
    OnClick = ButtonAnteriorClick
  end
  object ButtonSiguiente: TButton
    Left = 236
    Top = 226
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Next >'
    OnClick = ButtonSiguienteClick
  end
  object ButtonCancelar: TButton
    Left = 328
    Top = 226
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
