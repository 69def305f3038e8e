begin
  WriteLn(Format('%d-%s', [5, 'x']));            // expect: 5-x
  WriteLn(Format('%5d|%-5d|', [42, 42]));        // expect:    42|42   |
  WriteLn(Format('%.2f', [3.14159]));            // expect: 3.14
  WriteLn(Format('%n', [1234567.891]));          // expect: 1,234,567.89
  WriteLn(Format('%.3d', [7]));                  // expect: 007
  WriteLn(Format('%x', [255]));                  // expect: FF
  WriteLn(Format('%s%%', ['50']));               // expect: 50%
  WriteLn(Format('%1:s %0:s', ['a', 'b']));      // expect: b a
  WriteLn(FormatFloat('0.00', 3.14159));         // expect: 3.14
  WriteLn(FormatFloat('#,##0.00', 1234567.5));   // expect: 1,234,567.50
  WriteLn(FormatFloat('000', 7));                // expect: 007
  WriteLn(FormatFloat('#.##', 0.5));             // expect: .5
  WriteLn(FormatFloat('0.##', 2));               // expect: 2
  WriteLn(FormatFloat('$ #,##0', -1500));        // expect: $ -1,500
  WriteLn(FormatFloat('0.0;(0.0)', -2.5));       // expect: (2.5)
  WriteLn(FormatFloat('0.00E+00', 12345));       // expect: 1.23E+04
end.
