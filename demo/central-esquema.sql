-- The demo workspace's central database: definitions (data source 1) and the application
-- tables (data source 2) in one SQLite file. Every table but bitacora_general starts with the
-- audit columns.

PRAGMA foreign_keys = OFF;
BEGIN;

CREATE TABLE bitacora_general (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Tabla VARCHAR(50), Accion VARCHAR(50), Id_registro INTEGER);

CREATE TABLE origen_dato (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(100), Descripcion VARCHAR(250), Parametros TEXT);

CREATE TABLE tabla (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(255), Descripcion VARCHAR(255), Datos TEXT, Clave VARCHAR(50), Datos_adicionales TEXT,
  Campo_descriptivo VARCHAR(50), Id_origen_dato INTEGER);

CREATE TABLE campo (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_tabla INTEGER, Clave INTEGER, Nombre VARCHAR(255), Tipo VARCHAR(50), Largo VARCHAR(20),
  Tipo_referencia VARCHAR(50), Tipo_campo VARCHAR(50), Detalle_referencia TEXT);

CREATE TABLE campo_detalle (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_campo INTEGER, Valor_entero INTEGER, Valor_cadena VARCHAR(255));

CREATE TABLE formulario (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_tabla INTEGER, Id_imagen INTEGER, Nombre VARCHAR(255), Descripcion VARCHAR(255), Datos TEXT,
  Codigo_script TEXT, Datos_layout TEXT);

CREATE TABLE conjunto_dato (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_origen_dato INTEGER, Id_tabla INTEGER, Id_imagen INTEGER, Nombre VARCHAR(255), Descripcion VARCHAR(255),
  Sentencia_sql TEXT, Formulario TEXT, Parametros TEXT, Datos_adicionales TEXT, Tipo VARCHAR(10),
  Lista_formularios VARCHAR(200), Codigo_script TEXT, Cargar_inmediatamente INTEGER, Sentencias TEXT,
  Grupo_acceso_rapido VARCHAR(50));

CREATE TABLE reporte (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_conjunto_dato INTEGER, Nombre VARCHAR(255), Descripcion VARCHAR(255), Datos TEXT,
  Cargar_inmediatamente INTEGER, Parametros TEXT, Formulario TEXT, Codigo_script2 TEXT, Codigo_script TEXT);

CREATE TABLE cubo (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_conjunto_dato INTEGER, Nombre VARCHAR(255), Descripcion VARCHAR(255), Datos TEXT,
  Cargar_inmediatamente INTEGER, Parametros TEXT, Formulario TEXT, Codigo_script TEXT,
  Grupo_acceso_rapido VARCHAR(50));

CREATE TABLE grafico (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_conjunto_dato INTEGER, Nombre VARCHAR(255), Descripcion VARCHAR(255), Datos TEXT, Parametros TEXT,
  Formulario TEXT, Codigo_script TEXT, Grupo_acceso_rapido VARCHAR(50));

CREATE TABLE pagina_web (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(255), Descripcion VARCHAR(255), URL VARCHAR(255), Grupo_acceso_rapido VARCHAR(50));

CREATE TABLE usuario (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(255), Usuario VARCHAR(100), Clave VARCHAR(32), Correo VARCHAR(255),
  Id_empleado_pivotal INTEGER DEFAULT 0, Jerarquia VARCHAR(100), Activo INTEGER DEFAULT 1);

CREATE TABLE grupo (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Nombre VARCHAR(255), Descripcion VARCHAR(255));

CREATE TABLE usuario_grupo (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_grupo INTEGER, Id_usuario INTEGER);

CREATE TABLE permiso (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Id_grupo INTEGER, Tipo_objeto INTEGER, Id_objeto INTEGER, Codigo_funcionalidad INTEGER,
  Habilitado INTEGER, Habilitado_Web INTEGER);

CREATE TABLE configuracion_usuario (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Espacio_trabajo VARCHAR(255), Id_empleado INTEGER, Tipo_objeto INTEGER, Id_objeto INTEGER,
  Componente VARCHAR(255), Datos TEXT);

CREATE TABLE sesion (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, vx_Estado INTEGER DEFAULT 1, vx_Usuario_creacion INTEGER,
  vx_Fecha_creacion DATETIME, vx_Usuario_modificacion INTEGER, vx_Fecha_modificacion DATETIME,
  vx_Descripcion VARCHAR(250),
  Version_software VARCHAR(50), Dominio_usuario VARCHAR(100), Dominio_nombre VARCHAR(100),
  Fecha_creacion DATETIME, Espacio_trabajo VARCHAR(255), Usuario VARCHAR(100),
  Computador_nombre VARCHAR(100), Computador_usuario VARCHAR(100), Sesion VARCHAR(100));

COMMIT;
