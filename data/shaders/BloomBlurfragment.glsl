// One pass of the bloom blur: nine taps along the offset vector (1, 2), in
// texture units, reaching twice its length either way with Gaussian weights.
// The result carries alpha 3, so blending replaces (1) or averages (0.5).
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform float shaderVariable1;
uniform float shaderVariable2;
uniform float shaderVariable3;

void main() {
    vec2 step = vec2(shaderVariable1, shaderVariable2) * 0.5;
    vec3 sum = TEXTURE(textureSampler, texCoord).rgb * 0.2270270;
    sum += (TEXTURE(textureSampler, texCoord + step).rgb + TEXTURE(textureSampler, texCoord - step).rgb) * 0.1945946;
    sum += (TEXTURE(textureSampler, texCoord + 2.0 * step).rgb + TEXTURE(textureSampler, texCoord - 2.0 * step).rgb) *
           0.1216216;
    sum += (TEXTURE(textureSampler, texCoord + 3.0 * step).rgb + TEXTURE(textureSampler, texCoord - 3.0 * step).rgb) *
           0.0540541;
    sum += (TEXTURE(textureSampler, texCoord + 4.0 * step).rgb + TEXTURE(textureSampler, texCoord - 4.0 * step).rgb) *
           0.0162162;
    fragColor = vec4(sum, shaderVariable3);
}
