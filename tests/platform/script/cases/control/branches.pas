var x: Integer; s: string;
begin
  x := 5;
  if x > 3 then WriteLn('big') else WriteLn('small');   // expect: big
  if x > 10 then WriteLn('no') else if x = 5 then WriteLn('five'); // expect: five
  case x of
    1, 2: WriteLn('low');
    3..6: WriteLn('mid');                                // expect: mid
  else
    WriteLn('high');
  end;
  case x * 10 of
    1: WriteLn('one');
  else
    WriteLn('else'); WriteLn('branch');                 // expect: else
  end;                                                   // expect: branch
  s := 'b';
  case s of
    'a': WriteLn('is a');
    'b': WriteLn('is b');                               // expect: is b
  end;
  if x in [1, 3, 5] then WriteLn('odd small');          // expect: odd small
  if not (x in [6..9]) then WriteLn('not 6-9');          // expect: not 6-9
  if 'c' in ['a'..'z'] then WriteLn('letter');           // expect: letter
end.
