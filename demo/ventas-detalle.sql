-- The demo's large sales table (data source 4): 300,000 sale lines over two years, made by a
-- recursive query so that every run gives the same rows. Worth grouping by Region, Vendedor or
-- Categoria with sums of Monto and counts.

BEGIN;

CREATE TABLE venta_detalle (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Fecha DATE, Region VARCHAR(50), Ciudad VARCHAR(50), Vendedor VARCHAR(100), Categoria VARCHAR(50),
  Producto VARCHAR(100), Cantidad INTEGER, Precio REAL, Monto REAL);

INSERT INTO venta_detalle (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Fecha, Region, Ciudad, Vendedor,
  Categoria, Producto, Cantidad, Precio, Monto)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 300000),
 f(k, c, v, p, q) AS (SELECT k, (k * 7) % 12, (k * 11 + k / 5) % 25, (k * 13 + k / 12) % 60, 1 + (k * 17 + k / 3) % 12 FROM n)
 SELECT 1, 1, '2026-01-05 09:00:00',
   date('2024-01-01', '+' || (k % 731) || ' days'),
   CASE c % 4 WHEN 0 THEN 'Norte' WHEN 1 THEN 'Centro' WHEN 2 THEN 'Sur' ELSE 'Austral' END,
   CASE c WHEN 0 THEN 'Antofagasta' WHEN 1 THEN 'Santiago' WHEN 2 THEN 'Concepción' WHEN 3 THEN 'Punta Arenas'
     WHEN 4 THEN 'Iquique' WHEN 5 THEN 'Rancagua' WHEN 6 THEN 'Temuco' WHEN 7 THEN 'Coyhaique'
     WHEN 8 THEN 'La Serena' WHEN 9 THEN 'Valparaíso' WHEN 10 THEN 'Valdivia' ELSE 'Puerto Natales' END,
   'Vendedor ' || substr('0' || (v + 1), -2),
   CASE p % 4 WHEN 0 THEN 'Repuestos' WHEN 1 THEN 'Equipos' WHEN 2 THEN 'Servicios' ELSE 'Insumos' END,
   'Producto ' || substr('0' || (p + 1), -2),
   q,
   round(500 + (p * 7919) % 49500, 0),
   q * round(500 + (p * 7919) % 49500, 0)
 FROM f;

COMMIT;
