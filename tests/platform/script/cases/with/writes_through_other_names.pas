// Writes to a with-record through its own name, or to its container, and writes through the
// with reach the same storage.
type
  TDir = record
    Calle: string;
  end;
  TCli = record
    Nombre: string;
    N: Integer;
    Dir: TDir;
  end;
var
  A: array[0..1] of TCli;
  R, Copia: TCli;
begin
  with A[1], Dir do
  begin
    Nombre := 'Luis';          // A[1].Nombre
    Calle := 'Prat';           // A[1].Dir.Calle
    A[0].Nombre := 'Ana';      // the array, written by name while the with holds an element
    N := 2;
  end;
  WriteLn(A[0].Nombre, ' ', A[1].Nombre, ' ', A[1].Dir.Calle, ' ', A[1].N);  // expect: Ana Luis Prat 2
  R.N := 1;
  Copia := R;
  with R do
  begin
    R.N := R.N + 1;
    Nombre := 'z';
    Inc(N);
  end;
  WriteLn(R.Nombre, R.N, ' ', Copia.Nombre, Copia.N);  // expect: z3 1
end.
