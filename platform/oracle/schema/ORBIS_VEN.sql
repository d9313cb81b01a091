-- Schema ORBIS_VEN: products, packaging, label layouts, sales orders and receptions.
--
-- Stored code of this schema (C++ on the embedded engine, see OrbisDatabase.h):
--
-- PESO_BRUTO_PRODUTO(sequencial_produto, peso_liquido, quantidade_pecas, quantidade_caixas, tara_caixa)
--   Gross weight of a box of the product: peso_liquido + quantidade_caixas x box tare
--   + quantidade_pecas x PESO_EMBALAGEM_INTERNA of the product's packaging, to 3 decimals. The box
--   tare is tara_caixa when greater than 0 (an order's own tare), else the packaging's PESO. The
--   plastic wrapping (PESO_EMBALAGEM_PLASTICA) is not part of it: the station adds it where it
--   applies. Null arguments count as 0; a product without packaging has no packaging tare; an
--   unknown product gives null.
--
-- PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO(id_layout_exp)
--   Stamps DATA_UTILIZACAO of the layout with SYSDATE; an unknown id changes nothing.

-- Product lines; ORIGEM is the origin code of the entries of their products.
CREATE TABLE ORBIS_VEN.LINHA (
    ID_LINHA  NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(60) NOT NULL,
    ORIGEM    VARCHAR2(1)
);

-- Packaging. PESO: the outer box; PESO_EMBALAGEM_PLASTICA: the plastic wrapping of a box when
-- UTILIZA_EMBALAGEM_PLASTICA is 1; PESO_EMBALAGEM_INTERNA: the inner packaging of each piece.
CREATE TABLE ORBIS_VEN.EMBALAGEM (
    ID_EMBALAGEM               NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                  VARCHAR2(60) NOT NULL,
    PESO                       NUMBER(15,3) DEFAULT 0,
    UTILIZA_EMBALAGEM_PLASTICA NUMBER(1) DEFAULT 0,
    PESO_EMBALAGEM_PLASTICA    NUMBER(15,3) DEFAULT 0,
    PESO_EMBALAGEM_INTERNA     NUMBER(15,3) DEFAULT 0,
    QUANTIDADE_EMBALAGEM       NUMBER(10),
    EMBALAGEM_INDIVIDUAL       NUMBER(1) DEFAULT 0,
    EMBALAGEM_COLETIVA         NUMBER(1) DEFAULT 0
);

-- Products. Weights in kilograms. CODIGO_PRODUTO holds digits without leading zeros, as the
-- station reads them from a barcode.
CREATE TABLE ORBIS_VEN.PRODUTO (
    SEQUENCIAL_PRODUTO          NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_PRODUTO              VARCHAR2(20) NOT NULL,
    DESCRICAO                   VARCHAR2(100) NOT NULL,
    CODIGO_MATERIAL             NUMBER(10),
    ID_LINHA                    NUMBER(10),
    ID_GRUPO                    NUMBER(10),
    ID_EMBALAGEM                NUMBER(10),
    UNIDADE_MEDIDA              VARCHAR2(3) DEFAULT 'KG',
    PESO_LIQUIDO                NUMBER(15,3),
    PESO_BRUTO                  NUMBER(15,3),
    -- Tare shown in the station's grid when not zero.
    TARA_PRODUCAO               NUMBER(15,3) DEFAULT 0,
    -- Standard weight: with PERMITE_PESO_PADRAO 1 and TIPO_PESO_PADRAO 'V' a box whose net weight
    -- lies within PESO_LIQUIDO minus/plus the two variations is recorded with PESO_LIQUIDO.
    PERMITE_PESO_PADRAO         NUMBER(1) DEFAULT 0,
    TIPO_PESO_PADRAO            VARCHAR2(1),
    VARIACAO_PESO_PADRAO_MINIMO NUMBER(15,3) DEFAULT 0,
    VARIACAO_PESO_PADRAO_MAXIMO NUMBER(15,3) DEFAULT 0,
    -- 'CCO': weighed on a trolley (and a hook rack when UTILIZA_GANCHEIRA is 1); product tares
    -- above 0 replace the company's.
    TIPO_CLASSIFICACAO          VARCHAR2(3),
    UTILIZA_GANCHEIRA           NUMBER(1) DEFAULT 0,
    TARA_CARRETILHA             NUMBER(15,3) DEFAULT 0,
    TARA_GANCHEIRA              NUMBER(15,3) DEFAULT 0,
    DIAS_VALIDADE               NUMBER(5),
    -- Validity counted from the label date ('E', or null) or from the slaughter date ('A').
    CALCULA_VALIDADE_SOBRE      VARCHAR2(1),
    ATIVO                       NUMBER(1) DEFAULT 1 NOT NULL
);
CREATE UNIQUE INDEX ORBIS_VEN.UK_PRODUTO_CODIGO ON ORBIS_VEN.PRODUTO (CODIGO_PRODUTO);
CREATE INDEX ORBIS_VEN.IX_PRODUTO_GRUPO ON ORBIS_VEN.PRODUTO (ID_GRUPO);

-- Product descriptions per language.
CREATE TABLE ORBIS_VEN.PRODUTO_PCP (
    SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
    ID_IDIOMA          NUMBER(5) NOT NULL,
    DESCRICAO          VARCHAR2(100) NOT NULL,
    PRIMARY KEY (SEQUENCIAL_PRODUTO, ID_IDIOMA)
);

-- Label layouts. NOVO_LAYOUT 1: a template layout, SQL the label query and the three
-- LAYOUT_ETIQUETA* columns its ZPL per printer resolution; otherwise a fixed-field layout
-- described by LAYOUT_EXP_REGISTRO and LAYOUT_EXP_CAMPO around the label query SQL.
CREATE TABLE ORBIS_VEN.LAYOUT_EXP (
    ID_LAYOUT_EXP          NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO              VARCHAR2(100) NOT NULL,
    PREFIXO                VARCHAR2(20),
    EXTENSAO               VARCHAR2(10),
    TIPO                   VARCHAR2(1),
    ID_IDIOMA              NUMBER(5),
    SQL                    CLOB,
    ATIVO                  NUMBER(1) DEFAULT 1,
    NOVO_LAYOUT            NUMBER(1) DEFAULT 0,
    LAYOUT_ETIQUETA        CLOB,
    LAYOUT_ETIQUETA_300DPI CLOB,
    LAYOUT_ETIQUETA_600DPI CLOB,
    -- Last time a label of this layout was printed.
    DATA_UTILIZACAO        DATE
);

-- Records (output lines) of a fixed-field layout; FIXO 1 pads every field to its width.
CREATE TABLE ORBIS_VEN.LAYOUT_EXP_REGISTRO (
    ID_LAYOUT_EXP_REGISTRO NUMBER(10) NOT NULL PRIMARY KEY,
    ID_LAYOUT_EXP          NUMBER(10) NOT NULL REFERENCES ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP),
    ORDEM                  NUMBER(5) NOT NULL,
    FIXO                   NUMBER(1) DEFAULT 0,
    DESCRICAO              VARCHAR2(60)
);
CREATE INDEX ORBIS_VEN.IX_LAYOUT_EXP_REGISTRO ON ORBIS_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP, ORDEM);

-- Fields of a record. TIPO 'V': CONTEUDO names a column of the label query; 'U': the same, holding
-- UTF-16 text as hexadecimal; anything else: CONTEUDO is constant text.
CREATE TABLE ORBIS_VEN.LAYOUT_EXP_CAMPO (
    ID_LAYOUT_EXP_CAMPO    NUMBER(10) NOT NULL PRIMARY KEY,
    ID_LAYOUT_EXP_REGISTRO NUMBER(10) NOT NULL REFERENCES ORBIS_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO),
    ORDEM                  NUMBER(5) NOT NULL,
    NOME                   VARCHAR2(60),
    TIPO                   VARCHAR2(1) DEFAULT 'C',
    CONTEUDO               VARCHAR2(4000),
    FORMATO                VARCHAR2(60),
    TAMANHO                NUMBER(5),
    ELIMINA_ESPACO_VAZIO   NUMBER(1) DEFAULT 0
);
CREATE INDEX ORBIS_VEN.IX_LAYOUT_EXP_CAMPO ON ORBIS_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_REGISTRO, ORDEM);

-- Sales orders; the slaughter destination decides lots, samples and piece control.
CREATE TABLE ORBIS_VEN.ORDEM_VENDA (
    ID_ORDEM_VENDA   NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA   NUMBER(5) NOT NULL,
    CODIGO_CLIENTE   NUMBER(10),
    ID_DESTINO_ABATE NUMBER(10),
    DATA_EMISSAO     DATE DEFAULT SYSDATE
);

-- Receptions of raw material whose items are traced into production.
CREATE TABLE ORBIS_VEN.RECEPCAO_PRODUTO (
    ID_RECEPCAO_PRODUTO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA      NUMBER(5) NOT NULL,
    DATA_RECEBIMENTO    DATE NOT NULL,
    CODIGO_FORNECEDOR   NUMBER(10)
);
