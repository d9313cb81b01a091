-- Schema ORBIS_MAT: materials, warehouses and stock movement types.

-- Stock movement types; CODIGO_ESPECIE is the movement kind recorded with a production entry.
CREATE TABLE ORBIS_MAT.TIPO_MOVIMENTACAO (
    CODIGO_TIPO_MOVIMENTACAO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                VARCHAR2(60) NOT NULL,
    CODIGO_ESPECIE           VARCHAR2(10) NOT NULL
);

CREATE TABLE ORBIS_MAT.ALMOXARIFADO (
    CODIGO_ALMOXARIFADO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA      NUMBER(5) NOT NULL,
    DESCRICAO           VARCHAR2(60) NOT NULL
);

-- A material groups products; its warehouse and export label layout serve its products.
CREATE TABLE ORBIS_MAT.MATERIAL (
    CODIGO_MATERIAL     NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR2(60) NOT NULL,
    CODIGO_ALMOXARIFADO NUMBER(10),
    ID_LAYOUT_EXP       NUMBER(10)
);

CREATE TABLE ORBIS_MAT.PARAMETRO_MATERIAIS (
    CODIGO_EMPRESA       NUMBER(5) NOT NULL PRIMARY KEY,
    -- How many days ahead of today a production date may lie.
    DIAS_FUTUROS_ESTOQUE NUMBER(5)
);
