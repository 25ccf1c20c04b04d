object Form_PruebaPaginas: TForm_PruebaPaginas
  Left = 0
  Top = 0
  Caption = 'Pages'
  ClientHeight = 300
  ClientWidth = 400
  object Paginas: TPageControl
    Left = 10
    Top = 10
    Width = 380
    Height = 280
    OnChanging = PaginasChanging
    OnChange = PaginasChange
    object General: TTabSheet
      object Nota: TLabel
        Left = 10
        Top = 10
        Width = 100
        Height = 13
        Caption = 'general'
      end
    end
    object Avanzado: TTabSheet
    end
    object Tercera: TTabSheet
    end
  end
end
