// A record's fields hide locals, globals and routines of the same name inside `with`; the
// innermost with-value answers first, and other names keep their usual meaning.
type
  TDireccion = record
    Calle: string;
    Numero: Integer;
  end;
  TCliente = record
    Nombre: string;
    Length: Integer;          // named like the standard routine
    Dir: TDireccion;
  end;

var
  Clientes: array[0..1] of TCliente;
  Nombre: string;

function Numero: Integer;
begin
  Result := -1;
end;

procedure Cargar;
var
  c: TCliente;
  Nombre, Resumen: string;
  Calle: string;
begin
  Nombre := 'local';
  Calle := 'sin calle';
  with c do
  begin
    Nombre := 'Ana';          // the field, not the local
    Length := 7;              // the field: the standard Length is hidden here
    with Dir do
    begin
      Calle := 'Prat';        // Dir.Calle
      Numero := 10;           // the field, not the function
      Inc(Numero, 5);
      Resumen := Nombre + ' ' + Calle;   // Nombre is c's: Dir has no such field
      Resumen := Resumen + ' ' + IntToStr(Numero);
    end;
  end;
  WriteLn(Nombre, '|', Calle, '|', Resumen);           // expect: local|sin calle|Ana Prat 15
  WriteLn(c.Nombre, ' ', c.Length, ' ', Length(c.Nombre), ' ', c.Dir.Numero); // expect: Ana 7 3 15
  WriteLn(Numero);                                     // expect: -1
end;

begin
  Cargar;
  Nombre := 'global';
  with Clientes[1], Dir do
  begin
    Nombre := 'Luis';
    Calle := UpperCase(Nombre);   // neither record has UpperCase: the standard routine
    Numero := Length;             // Clientes[1].Length, still 0
  end;
  WriteLn(Nombre, ' ', Clientes[1].Nombre, ' ', Clientes[1].Dir.Calle, Clientes[1].Dir.Numero, ' ', Clientes[0].Nombre, '.');
  // expect: global Luis LUIS0 .
end.
